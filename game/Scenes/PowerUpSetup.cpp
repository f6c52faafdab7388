#include "Scenes/PowerUpSetup.h"

#include "Buff/BuffHelper.h"
#include "Enemy/EnemyManager.h"
#include "PowerUp/PlayerAbilities.h"
#include "PowerUp/PowerUpItemSpawner.h"
#include "PowerUp/PowerUpSettings.h"
#include "Scenes/PowerUpTemplates.h"
#include "Tools/AudioClips.h"
#include "UI/PowerUpTimerController.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {

// Just above the top of the view: a fist with nothing left to chase leaves the screen there.
constexpr glm::vec3 kTopPosition{0.0f, 14.5f, 0.0f};

void ShareLiveEnemies(engine::Engine& engine, EnemyManager& enemies) {
  // The buff manager outlives scene loads; it must follow this scene's list, not the last one's.
  BuffHelper* buffs = BuffHelper::instance();
  if (!buffs) buffs = engine.CreateObject("BuffHelper")->AddComponent<BuffHelper>();
  buffs->aliveEnemies = enemies.aliveEnemies;
}

PowerUpTimerController* BuildTimers(engine::Engine& engine, PlayerAbilities& abilities) {
  engine::GameObject* canvasObject = engine.CreateObject("PowerUpTimerCanvas");
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  canvas->SetReceivesPointerEvents(false);
  engine::GameObject* column = engine.CreateObject("PowerUpTimers");
  column->transform().SetParent(&canvasObject->transform(), false);
  auto* rect = column->AddComponent<engine::RectTransform>();
  rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rect->SetSizeDelta({0.0f, 0.0f});
  auto* timers = column->AddComponent<PowerUpTimerController>();
  timers->_activePowerUpList = abilities._activePowerUpList;
  timers->_powerUpTimerTemplate = PowerUpTemplates::TimerIcon();
  return timers;
}

}  // namespace

namespace PowerUpSetup {

Built Build(engine::Engine& engine, EnemyManager& enemies, PlayerAbilities& abilities) {
  PowerUpTemplates::RegisterSprites();
  const PowerUpSettings settings = PowerUpSettings::LoadAsset();
  ShareLiveEnemies(engine, enemies);
  engine.CreateObject("Top")->transform().SetPosition(kTopPosition);

  engine::GameObject* spawnerObject = engine.CreateObject("PowerUpItemSpawner");
  // The templates first: the spawner maps them by kind when it wakes.
  spawnerObject->SetActive(false);
  auto* spawner = spawnerObject->AddComponent<PowerUpItemSpawner>();
  spawner->powerUpTemplates = PowerUpTemplates::Pickups(settings, enemies.aliveEnemies);
  spawnerObject->SetActive(true);
  enemies.powerUpSpawner = spawner;

  abilities._useVFXTemplate = PowerUpTemplates::UseBurst();
  abilities._pickupAudioClip = AudioClips::Get(AudioClips::kPowerUpPickup);
  abilities._volume = settings.pickup.volume;

  return {spawner, BuildTimers(engine, abilities)};
}

void PlaceTimers(PowerUpTimerController& timers, engine::RectTransform& slot) {
  engine::Transform* ownCanvas = timers.transform().parent();
  timers.transform().SetParent(&slot.transform(), false);
  auto* rect = timers.GetComponent<engine::RectTransform>();
  const glm::vec2 size = slot.rect().size();
  rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect->SetPivot({0.5f, 0.5f});
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition({0.0f, 0.0f});
  // The first icon a little below the top of the place, so that its name clears the level badge
  // and progress bar beside it.
  constexpr float kBelowTop = 100.0f;
  timers._startPos = {0.0f, size.y * 0.5f - kBelowTop - PowerUpTemplates::kTimerIconSize * 0.5f, 0.0f};
  timers._powerUpTimerTemplate = PowerUpTemplates::TimerIcon(PowerUpTemplates::NameSide::Right, 0.0f);
  if (ownCanvas && ownCanvas->childCount() == 0) engine::Destroy(ownCanvas->gameObject());
}

}  // namespace PowerUpSetup
