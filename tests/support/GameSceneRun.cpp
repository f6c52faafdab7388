#include "support/GameSceneRun.h"

#include <cstring>
#include <string>

#include "Collectable/DroppableBehaviour.h"
#include "Collectable/Gem/GemDummy.h"
#include "Enemy/EnemyController.h"
#include "Enemy/EnemyManager.h"
#include "Enemy/EnemyMovement.h"
#include "Enemy/EnemyValue.h"
#include "Game/GameManager.h"
#include "Game/UserDataLoader.h"
#include "Player/PlayerController.h"
#include "Scenes/GameScene.h"
#include "Screens/AutoPilot/ScreenAutoPilot.h"
#include "Screens/AutoPilot/ScriptedFinger.h"
#include "Stats/LevelStats.h"
#include "Stats/SessionStats.h"
#include "Tools/ResourceLoader.h"
#include "UserData/PlayData.h"
#include "UserData/UserDataBundle.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenSystem.h"

namespace player_test {

GameSceneRun::GameSceneRun(uint64_t seed, bool guideDone, engine::Platform* platform)
    : world(seed), _platform(platform) {
  engine::Input::Reset();
  if (_platform) _platform->Install(engine);
  // Engines torn down by earlier tests never ran their components' OnDisable: drop whatever those
  // left listening to the game's static notifications.
  EnemyValue::onValueHitZero.Clear();
  EnemyMovement::onEnemyMovementAwake.Clear();
  LevelStats::onProgressChanged.Clear();
  SessionStats::onScoreChanged.Clear();
  // The gems' drop-speed bag and fly target live for the process: start each run as a new one.
  DroppableBehaviour::ForgetSpeedXShuffleQueue();
  GemDummy::ForgetTarget();
  ResourceLoader::SetAssetRoot(SPLITFIRE_ASSET_DIR);
  if (!engine.GetSystem<engine::InputSystem>()) engine.AddSystem<engine::InputSystem>();
  finger = engine.AddSystem<ScriptedFinger>();
  // Presses the menu's play button and the other screens' buttons, as --autoplay does.
  engine.AddSystem<ScreenAutoPilot>();
  engine.AddSystem<engine::PhysicsWorld2D>();
  engine::TweenSystem::Of(engine);
  RegisterScenes(engine);
  if (guideDone) {
    // The profiles as the scene's loader would load them, with the guide behind the player.
    UserDataBundle::instance().LoadAll(UserDataLoader::Config{}.dataVersion);
    PlayData::instance()->guide = 1;
  }
  engine.LoadSceneImmediate(kGameSceneIndex);
  loop = engine.Find("GameManager")->GetComponent<GameManager>();
  enemies = engine.Find("EnemyManager")->GetComponent<EnemyManager>();
  player = engine.Find("Player")->GetComponent<PlayerController>();
}

GameSceneRun::~GameSceneRun() {
  // Tear the scene down through the destroy pass, so that every component lets go of the static
  // events it listens to before the engine goes.
  for (engine::GameObject* root : engine.RootObjects()) engine.Destroy(root);
  engine.Tick(0.0f);
  engine::MainThread::RunPending();
  engine::Input::Reset();
  // The gems' drop-speed bag and fly target live for the process: start each run as a new one.
  DroppableBehaviour::ForgetSpeedXShuffleQueue();
  GemDummy::ForgetTarget();
}

void GameSceneRun::Frame() {
  if (_platform) {
    _platform->RunFrame(engine);
  } else {
    engine.Tick(1.0f / 60.0f);
  }
  engine::MainThread::RunPending();
}

bool GameSceneRun::RunUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    Frame();
  }
  return done();
}

void GameSceneRun::LiftFinger() { finger->Lift(); }

namespace {

struct Fnv {
  uint64_t h = 1469598103934665603ull;
  void Bytes(const void* data, size_t n) {
    const auto* b = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  void Float(float f) { Bytes(&f, sizeof f); }
  void Int(int64_t v) { Bytes(&v, sizeof v); }
  void Text(const std::string& s) { Bytes(s.data(), s.size()); }
};

// What a level does, not how it looks: only the bodies (their names, activity, positions) and the
// enemies' values count, so a change of art or layout leaves the golden hash alone.
void HashTree(Fnv& f, const engine::GameObject& go) {
  const EnemyValue* v = go.GetComponent<EnemyValue>();
  if (v || go.GetComponent<engine::Rigidbody2D>()) {
    f.Text(go.name());
    f.Int(go.activeSelf() ? 1 : 0);
    glm::vec3 p = go.transform().position();
    f.Float(p.x);
    f.Float(p.y);
    f.Float(p.z);
    if (v) f.Int(v->currentValue());
  }
  for (engine::Transform* child : go.transform().children()) HashTree(f, *child->gameObject());
}

}  // namespace

uint64_t GameSceneRun::StateHash() const {
  Fnv f;
  for (engine::GameObject* root : engine.RootObjects()) HashTree(f, *root);
  if (SessionStats* s = SessionStats::instance()) f.Int(s->GetScore());
  f.Int(engine.frameCount());
  return f.h;
}

}  // namespace player_test
