#include "Scenes/GameScene.h"

#include <memory>
#include <string>

#include "Collectable/Gem/GemSettings.h"
#include "Collectable/Gem/GemSpawner.h"
#include "Database/DatabaseLoader.h"
#include "Database/Gameplay.h"
#include "Enemy/EnemyManager.h"
#include "Game/GameManager.h"
#include "Game/UserDataLoader.h"
#include "Pet/PetController.h"
#include "Player/PlayerCharacter.h"
#include "Player/PlayerController.h"
#include "Player/PlayerHealth.h"
#include "Player/PlayerMovement.h"
#include "Player/PlayerShooting.h"
#include "PowerUp/PlayerAbilities.h"
#include "Scenes/BossTemplates.h"
#include "Scenes/CharacterTemplates.h"
#include "Scenes/GemTemplates.h"
#include "Scenes/LevelWiring.h"
#include "Scenes/PetSetup.h"
#include "Scenes/PlayArea.h"
#include "Scenes/PowerUpSetup.h"
#include "Scenes/ThemeLibrary.h"
#include "Scenes/ThemeTemplates.h"
#include "Screens/FrontEndFlow.h"
#include "Screens/FrontEndServices.h"
#include "Screens/StartScreens.h"
#include "Screens/UiStyle.h"
#include "Shared/Layers.h"
#include "Stats/LevelStats.h"
#include "Stats/SessionStats.h"
#include "Theme/ThemeController.h"
#include "Tools/AdjustPositionByTextLength.h"
#include "Tools/AudioClips.h"
#include "Tools/AudioController.h"
#include "Tools/ButtonSound.h"
#include "Tools/CameraSizeAdapter.h"
#include "Tools/PlayComboAudio.h"
#include "Tools/ScreenTouchHandler.h"
#include "Tools/ShakeCamera.h"
#include "Tools/UIAudioController.h"
#include "Tools/VibrationController.h"
#include "UI/Gems/LevelGemBar.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSynth.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace {

using engine::GameObject;

using PlayArea::kCameraSize;
using PlayArea::kCameraY;
using PlayArea::kFloorY;

/// Contacts slower than this (units per second) do not bounce.
constexpr float kBounceThreshold = 0.01f;

/// The game-state assets: one pair for the whole process, made current at every scene start.
/// A scene built again in the same process (tests, benchmarks) starts from the same state as the
/// first: nothing of an earlier world's levels carries over.
SessionStats& FreshGameState() {
  static LevelStats level;
  static SessionStats session(&level);
  level = LevelStats{};
  session = SessionStats(&level);
  return session;
}

/// Layer numbers of the project settings, and which layers meet.
void SetUpPhysicsLayers(engine::Engine& engine) {
  struct Named {
    int layer;
    const char* name;
  };
  const Named layers[] = {{8, "Player"},   {9, "Enemy"},  {10, "Gem"},
                          {11, "PowerUp"}, {12, "Wall"},  {13, "Laser"},
                          {14, "Recycle"}, {15, "Spell"}, {16, CharacterTemplates::kBulletLayer}};
  for (const Named& n : layers)
    if (engine::LayerMask::LayerToName(n.layer) != n.name) engine::LayerMask::SetLayerName(n.layer, n.name);
  Layers::Refresh();

  engine::PhysicsWorld2D* physics = engine.GetSystem<engine::PhysicsWorld2D>();
  if (!physics) {
    engine::Log::Error("The game scene needs the 2D physics; nothing will move or collide");
    return;
  }
  const int bullet = engine::LayerMask::NameToLayer(CharacterTemplates::kBulletLayer);
  const int player = Layers::Player(), enemy = Layers::Enemy(), gem = Layers::Gem(), powerUp = Layers::PowerUp();
  const int wall = Layers::Wall(), laser = Layers::Laser(), recycle = Layers::Recycle(), spell = Layers::Spell();
  auto meets = [](std::initializer_list<int> others) {
    uint32_t mask = 0;
    for (int o : others) mask |= engine::LayerMask::MaskOf(o);
    return mask;
  };
  // Symmetric: each pair is listed on both sides.
  physics->SetLayerCollisionMask(player, meets({enemy, laser, gem, powerUp}));
  physics->SetLayerCollisionMask(enemy, meets({enemy, wall, player, bullet, spell}));
  physics->SetLayerCollisionMask(gem, meets({wall, player}));
  physics->SetLayerCollisionMask(powerUp, meets({wall, player}));
  physics->SetLayerCollisionMask(wall, meets({enemy, gem, powerUp}));
  physics->SetLayerCollisionMask(laser, meets({player}));
  physics->SetLayerCollisionMask(recycle, meets({bullet}));
  physics->SetLayerCollisionMask(spell, meets({enemy}));
  physics->SetLayerCollisionMask(bullet, meets({enemy, recycle}));

  // Enemies bounce about for as long as they live. Under the usual threshold of 1 unit/s a steep
  // enemy's wall hit and a low floor bounce are dead stops, and within a minute or two the enemies
  // lie still on the floor, the smallest below the bullets' reach: a level nobody could finish.
  engine::Physics2DSettings settings = physics->settings();
  settings.bounceThreshold = kBounceThreshold;
  physics->SetSettings(settings);
}

GameObject* BuildCamera(engine::Engine& engine) {
  GameObject* go = engine.CreateObject("Main Camera");
  go->SetTag("MainCamera");
  go->transform().SetPosition({0.0f, kCameraY, -10.0f});
  auto* camera = go->AddComponent<engine::Camera>();
  camera->orthographicSize = kCameraSize;
  // The same visible width on any aspect: a taller screen shows more above and below.
  go->AddComponent<CameraSizeAdapter>()->orthSizeFor16_9 = kCameraSize;
  camera->backgroundColor = engine::Color::FromBytes(20, 24, 46);
  auto* shake = go->AddComponent<ShakeCamera>();
  shake->explosionShake = {{0.12f, 0.12f, 0.0f}, 0.15f};
  shake->groundHitShakes = {{{0.03f, 0.05f, 0.0f}, 0.1f},
                            {{0.05f, 0.08f, 0.0f}, 0.12f},
                            {{0.07f, 0.12f, 0.0f}, 0.15f},
                            {{0.1f, 0.16f, 0.0f}, 0.2f}};
  return go;
}

AudioController* BuildAudio(engine::Engine& engine) {
  // The screens' buttons find their sounds on this object by its name.
  GameObject* go = engine.CreateObject(ButtonSound::kAudioObjectName);
  auto* music = go->AddComponent<engine::AudioSource>();
  music->loop = true;
  music->volume = 0.5f;
  auto* effects = go->AddComponent<engine::AudioSource>();
  auto* fire = go->AddComponent<engine::AudioSource>();
  // The automatic fire: a short chirp every tenth of a second, looped while the finger is down.
  engine::AudioClip chirp = engine::AudioSynth::Sweep(1400.0f, 600.0f, 0.035f, engine::AudioSynth::Wave::Square,
                                                      engine::SynthEnvelope::Pluck(0.03f), 0.12f);
  engine::AudioClip gap = engine::AudioSynth::Silence(0.065f);
  fire->clip = std::make_shared<engine::AudioClip>(engine::AudioSynth::Concat({&chirp, &gap}));
  fire->loop = true;
  fire->volume = 0.6f;
  auto* audio = go->AddComponent<AudioController>();
  audio->bgAudioSource = music;
  audio->otherAudioSource = effects;
  audio->fireAudioSource = fire;
  auto* buttons = go->AddComponent<UIAudioController>();
  buttons->uiClickedAudio = AudioClips::Get(AudioClips::kUiClicked);
  buttons->BtnOpenAudio = AudioClips::Get(AudioClips::kButtonOpen);
  buttons->BtnCloseAudio = AudioClips::Get(AudioClips::kButtonClose);
  return audio;
}

/// A chime at the level's gem counter that climbs in pitch while gems keep arriving: a quick
/// run of pickups is heard as a run.
void BuildGemCombo(engine::Engine& engine, LevelGemBar* levelGems) {
  if (!levelGems) return;
  GameObject* go = engine.CreateObject("GemCombo");
  auto* source = go->AddComponent<engine::AudioSource>();
  source->clip = AudioClips::Get(AudioClips::kCombo);
  source->volume = 0.7f;
  auto* combo = go->AddComponent<PlayComboAudio>();
  combo->_audioSource = source;
  engine::Ref<PlayComboAudio> ref = combo;
  levelGems->onGemArrived.Add([ref] {
    if (PlayComboAudio* c = ref.Get()) c->Play();
  });
}

GemSpawner* BuildGemSpawner(engine::Engine& engine) {
  auto* spawner = engine.CreateObject("GemSpawner")->AddComponent<GemSpawner>();
  spawner->_gemTemplate = GemTemplates::Gem();
  spawner->_gemDummyTemplate = GemTemplates::GemDummy();
  return spawner;
}

struct Player {
  PlayerController* controller;
  PlayerCharacter* character;
  PlayerHealth* health;
  PlayerAbilities* abilities;
};

Player BuildPlayer(engine::Engine& engine) {
  GameObject* go = engine.CreateObject("Player");
  go->transform().SetPosition({0.0f, kFloorY, 0.0f});
  // The touch comes first, so the others read this frame's finger.
  auto* touch = go->AddComponent<ScreenTouchHandler>();
  auto* controller = go->AddComponent<PlayerController>();
  auto* character = go->AddComponent<PlayerCharacter>();
  auto* health = go->AddComponent<PlayerHealth>();
  auto* movement = go->AddComponent<PlayerMovement>();
  auto* shooting = go->AddComponent<PlayerShooting>();
  auto* abilities = go->AddComponent<PlayerAbilities>();
  movement->_startPosition = {0.0f, kFloorY, 0.0f};
  character->fallbackCharacterTemplate = CharacterTemplates::FallbackCharacter();
  character->fallbackBulletTemplate = CharacterTemplates::FallbackBullet();
  controller->_health = health;
  controller->_character = character;
  controller->_movement = movement;
  controller->_shooting = shooting;
  controller->_abilities = abilities;
  controller->_touchHandler = touch;
  return {controller, character, health, abilities};
}

/// The loaded character tells the player and the pet (the loop's announcements are wired in
/// LevelWiring).
void WireCharacterReload(const Player& player, PetController& pet) {
  engine::Ref<PlayerController> pc = player.controller;
  engine::Ref<PetController> follower = &pet;
  player.character->onReloadFinished.Add([pc, follower] {
    if (pc) pc->OnCharacterReloaded();
    if (follower) follower->OnPlayerReloaded();
  });
}

}  // namespace

void BuildGameScene(engine::Engine& engine) {
  // The enemies' numbers are labels on world-space canvases.
  if (!engine.GetSystem<engine::UISystem>()) engine.AddSystem<engine::UISystem>();
  SetUpPhysicsLayers(engine);
  // The screens' look first: the message bar below is drawn in it.
  UiStyle::Install();
  // The ads access point first: profiles and screens send through it.
  FrontEndServices::Build(engine);

  // Designer data first: every component below may read it when it wakes.
  DatabaseLoader::LoadDefinitionTables();
  UserDataLoader::Config data;
  data.gameplay = Gameplay::LoadAsset();
  data.gemSettings = GemSettings::LoadAsset();
  engine.CreateObject("UserDataLoader")->AddComponent<UserDataLoader>(data);
  SessionStats::Init(&FreshGameState());
  CharacterTemplates::RegisterAll();
  ThemeLibrary::RegisterAll();

  GameObject* camera = BuildCamera(engine);
  PlayArea::Build(engine);
  BuildAudio(engine);
  engine.CreateObject("Vibration")->AddComponent<VibrationController>();

  GameObject* themeObject = engine.CreateObject("ThemeController");
  // The theme's background is laid out around its controller: centre it on the view.
  themeObject->transform().SetPosition({0.0f, kCameraY, 0.0f});
  auto* themes = themeObject->AddComponent<ThemeController>();

  auto* enemies = engine.CreateObject("EnemyManager")->AddComponent<EnemyManager>();
  enemies->startY = PlayArea::kSpawnY;
  enemies->_secretBossTemplate = BossTemplates::SecretBoss();
  enemies->gemSpawner = BuildGemSpawner(engine);
  Player player = BuildPlayer(engine);
  PowerUpSetup::Built powerUps = PowerUpSetup::Build(engine, *enemies, *player.abilities);
  PetController* pet = PetSetup::Build(engine, {player.controller, enemies->aliveEnemies});
  PlayArea::FitToScreen(engine, *camera);
  auto* loop = engine.CreateObject("GameManager")->AddComponent<GameManager>();
  FrontEndFlow::Scene frontEnd;
  frontEnd.gameManager = loop;
  frontEnd.shooting = player.controller->gameObject()->GetComponent<PlayerShooting>();
  frontEnd.pet = pet;
  frontEnd.viewCentreY = kCameraY;
  FrontEndFlow::Screens screens = FrontEndFlow::Build(engine, frontEnd);
  if (screens.levelInfo.powerUpTimerSlot)
    PowerUpSetup::PlaceTimers(*powerUps.timers, *screens.levelInfo.powerUpTimerSlot);
  LevelWiring::Bind({loop, enemies, themes, player.controller, player.health, pet, screens.levelInfo.levelGems});
  BuildGemCombo(engine, screens.levelInfo.levelGems);
  WireCharacterReload(player, *pet);
}

void RegisterScenes(engine::Engine& engine) {
  engine.RegisterScene(StartScreens::kSplashSceneIndex, "Splash", StartScreens::BuildSplashScene);
  // The advice screen stands still for over a second before the game scene: the background's
  // memory is taken in then, not in the game scene's first frame.
  engine.RegisterScene(StartScreens::kEntrySceneIndex, "Entry", [](engine::Engine& e) {
    StartScreens::BuildEntryScene(e);
    ThemeTemplates::ReserveBackground();
  });
  engine.RegisterScene(kGameSceneIndex, "Game", BuildGameScene);
}
