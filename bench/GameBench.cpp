// A frame of the game at its busiest, measured against bare Box2D stepping the same bodies.
//
// The busy level: level 51 (an ordinary level; 50 is a boss level), a finger held down in the
// middle firing 40 bullets a second, and the live-enemy count at the most its range allows
// (8 units of the smallest size). The scaled runs multiply both the enemies and the bullet
// rate. The player is invincible and the kill quota unreachable, so the level never ends while
// it is measured. Every figure is an average over the measured frames: the frame time (and how
// many times it fits in a 60 Hz frame), the scene's counts, and bare Box2D stepping copies of the
// scene's bodies taken along the run. The cost of one more enemy or one more bullet comes from
// runs that scale one of them alone.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Bullet/Bullet.h"
#include "Common/SimpleObjectPool.h"
#include "Enemy/EnemyManager.h"
#include "Game/GameManager.h"
#include "Player/CharacterCollider.h"
#include "Player/PlayerCharacter.h"
#include "Scenes/GameScene.h"
#include "Screens/AutoPilot/ScreenAutoPilot.h"
#include "Screens/AutoPilot/ScriptedFinger.h"
#include "Screens/StartScreens.h"
#include "Stats/LevelStats.h"
#include "Stats/SessionStats.h"
#include "Tools/AudioClips.h"
#include "Tools/ResourceLoader.h"
#include "UserData/PlayData.h"
#include "UserData/UserDataBundle.h"
#include "UserData/WeaponProfile.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/HeadlessGraphics.h"
#include "engine/render/SdlGraphics.h"
#include "engine/sdk/DesktopSdk.h"
#include "engine/storage/DataFolder.h"
#include "engine/text/Font.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/UISystem.h"
#include "support/TestWorld.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

constexpr int kBusyLevel = 51;
constexpr int kBaseEnemyUnits = 8;
constexpr int kBaseBulletsPerSecond = 40;

/// The game scene under the headless platform, brought to the busy level and warmed up;
/// `enemyScale` multiplies the enemies and `bulletScale` the bullet rate.
class BusyGame {
 public:
  BusyGame(int enemyScale, int bulletScale) : world(kBusyLevel), scale_(enemyScale) {
    ResourceLoader::SetAssetRoot(SPLITFIRE_ASSET_DIR);
    platform_ = engine::Platform::Create(true);
    platform_->Install(engine);
    physics = engine.AddSystem<engine::PhysicsWorld2D>();
    engine::TweenSystem::Of(engine);
    RegisterScenes(engine);
    engine.LoadSceneImmediate(kGameSceneIndex);
    PlayData::instance()->currentLevel = kBusyLevel;
    // The level's rate is its base (3 a second) plus the upgrade level.
    WeaponProfile::instance()->fireRateLevel = kBaseBulletsPerSecond * bulletScale - 3;
    loop = engine.Find("GameManager")->GetComponent<GameManager>();
    enemies = engine.Find("EnemyManager")->GetComponent<EnemyManager>();
    character = engine.Find("Player")->GetComponent<PlayerCharacter>();

    // The menu's play button starts the game, as a tap would; it is pressed after the scene's
    // first frame, which resets the stage (a game started before it would lose its player).
    engine::GameObject* play = engine.Find("PlayButton");
    engine::Button* button = play ? play->GetComponent<engine::Button>() : nullptr;
    for (int i = 0; i < 600 && !loop->runningSession(); ++i) {
      Frame();
      if (button) button->Invoke();
    }
    if (!loop->runningSession()) return;  // started() tells
    loop->onLevelPassed.Add([this] { ++levelsEnded; });
    loop->onGameOver.Add([this] { ++levelsEnded; });
    engine::Input::InjectTouchBegin(0, glm::vec2(engine::Camera::main()->WorldToScreenPoint({0.0f, 1.0f, 0.0f})));
    for (int i = 0; i < 60 * 60; ++i) Frame();  // a minute of play: the field fills up
  }
  ~BusyGame() {
    engine::Input::Reset();
    for (engine::GameObject* root : engine.RootObjects()) engine.Destroy(root);
    engine.Tick(0.0f);
    engine::MainThread::RunPending();
  }

  void Frame() {
    Hold();
    platform_->RunFrame(engine);
    engine::MainThread::RunPending();
  }

  /// False when the menu never started a game: the benchmark then reports an error, not figures.
  bool started() const { return loop && loop->runningSession(); }
  int LiveEnemyUnits() const { return enemies->CalcSmallestEnemyCount(); }
  int LiveEnemies() const { return static_cast<int>(enemies->aliveEnemies->Items.size()); }

  TestWorld world;
  engine::Engine engine;
  engine::PhysicsWorld2D* physics = nullptr;
  GameManager* loop = nullptr;
  EnemyManager* enemies = nullptr;
  PlayerCharacter* character = nullptr;
  /// Must stay 0: a level that ends would measure the stage reload instead.
  int levelsEnded = 0;

 private:
  /// Keeps the level busy and endless.
  void Hold() {
    SessionStats* session = SessionStats::instance();
    LevelStats* level = session ? session->currentLevel() : nullptr;
    if (!level || !loop->runningSession()) return;
    level->smallEnemiesNeededCount = 1000000;
    // The lower bound too: below it the spawner tops the field up at once instead of waiting
    // out its pacing of 2.5-5 s, which the scaled bullets would outrun and empty the field.
    level->maxNumberOfEnemies = static_cast<float>(kBaseEnemyUnits * scale_);
    level->minNumberOfEnemies = level->maxNumberOfEnemies;
    if (CharacterCollider* c = character->characterCollider.Get()) c->invincible = true;
  }

  int scale_;
  std::unique_ptr<engine::Platform> platform_;
};

BusyGame*& CurrentGame() {
  static BusyGame* game = nullptr;
  return game;
}

/// One busy game at a time (the game's singletons allow no more): asking for other scales
/// ends the one before. The last one is left to the process's end, since the engine's
/// registries it would unregister from may already be gone by then.
BusyGame& Game(int enemyScale = 1, int bulletScale = 0) {
  if (bulletScale == 0) bulletScale = enemyScale;
  BusyGame*& game = CurrentGame();
  static std::pair<int, int> current{0, 0};
  if (!game || current != std::pair(enemyScale, bulletScale)) {
    delete game;
    game = new BusyGame(enemyScale, bulletScale);
    current = {enemyScale, bulletScale};
  }
  return *game;
}

/// Ends the busy game, for a benchmark that builds a world of its own.
void EndGame() {
  delete CurrentGame();
  CurrentGame() = nullptr;
}

/// The bodies of the busy scene copied into a bare Box2D world: same shapes, poses, velocities,
/// materials, triggers and layer filter, and the engine's world settings (gravity, iterations,
/// continuous collision, bounce threshold), stepped as the engine steps (fixed steps over 1/60 s
/// frames). Bullets leaving at the top come back at the bottom, so the stream keeps flowing.
class BareWorld {
 public:
  explicit BareWorld(BusyGame& game)
      : settings_(game.physics->settings()),
        fixedStep_(game.engine.fixedDeltaTime()),
        world_(b2Vec2(settings_.gravity.x, settings_.gravity.y)) {
    world_.SetContinuousPhysics(settings_.continuousCollision);
    std::vector<engine::Collider2D*> colliders;
    for (engine::GameObject* root : game.engine.RootObjects()) Collect(*root, colliders);
    // Box2D filters with 16 bits: number the layers in use compactly.
    for (engine::Collider2D* c : colliders)
      if (!bits_.count(c->layer())) bits_[c->layer()] = static_cast<uint16_t>(1u << bits_.size());
    std::map<engine::Rigidbody2D*, b2Body*> bodies;
    for (engine::Collider2D* c : colliders) {
      engine::Rigidbody2D* rb = c->attachedRigidbody();
      b2Body* body = nullptr;
      if (rb) {
        auto it = bodies.find(rb);
        if (it == bodies.end()) {
          b2BodyDef def;
          def.type = rb->bodyType() == engine::RigidbodyType2D::Dynamic     ? b2_dynamicBody
                     : rb->bodyType() == engine::RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                                            : b2_staticBody;
          glm::vec2 p = rb->position(), v = rb->velocity();
          def.position.Set(p.x, p.y);
          def.linearVelocity.Set(v.x, v.y);
          def.gravityScale = rb->gravityScale();
          def.linearDamping = rb->drag();
          def.fixedRotation = rb->freezeRotation();
          def.awake = !rb->IsSleeping();
          body = world_.CreateBody(&def);
          bodies[rb] = body;
          if (c->isTrigger() && v.y > 5.0f) bullets_.push_back(body);
        } else {
          body = it->second;
        }
      } else {
        b2BodyDef def;
        body = world_.CreateBody(&def);
      }
      AddShape(*c, body, game);
    }
  }

  /// One frame of 1/60 s in 0.02 s steps, as the engine's fixed-step loop runs them.
  void Frame() {
    accumulator_ += kFrame;
    while (accumulator_ >= fixedStep_) {
      world_.Step(fixedStep_, settings_.velocityIterations, settings_.positionIterations);
      accumulator_ -= fixedStep_;
    }
    for (b2Body* b : bullets_) {
      b2Vec2 p = b->GetPosition();
      if (p.y > 15.0f) b->SetTransform(b2Vec2(p.x, 1.2f), 0.0f);
    }
  }

  int bodies() const { return world_.GetBodyCount(); }
  int bullets() const { return static_cast<int>(bullets_.size()); }

 private:
  static void Collect(engine::GameObject& go, std::vector<engine::Collider2D*>& out) {
    if (!go.activeInHierarchy()) return;
    for (auto* c : go.GetComponents<engine::Collider2D>())
      if (c->enabled()) out.push_back(c);
    for (engine::Transform* child : go.transform().children()) Collect(*child->gameObject(), out);
  }
  void AddShape(engine::Collider2D& c, b2Body* body, BusyGame& game) {
    engine::Bounds2D box = c.bounds();
    b2Vec2 local = body->GetLocalPoint(b2Vec2(box.center().x, box.center().y));
    b2CircleShape circle;
    b2PolygonShape polygon;
    b2FixtureDef fd;
    if (dynamic_cast<engine::CircleCollider2D*>(&c)) {
      circle.m_radius = box.size().x * 0.5f;
      circle.m_p = local;
      fd.shape = &circle;
    } else {
      polygon.SetAsBox(box.size().x * 0.5f, box.size().y * 0.5f, local, 0.0f);
      fd.shape = &polygon;
    }
    fd.density = c.density();
    fd.friction = c.sharedMaterial().friction;
    fd.restitution = c.sharedMaterial().bounciness;
    fd.restitutionThreshold = settings_.bounceThreshold;
    fd.isSensor = c.isTrigger();
    const int layer = c.layer();
    fd.filter.categoryBits = bits_[layer];
    uint32_t meets = game.physics->GetLayerCollisionMask(layer);
    uint16_t mask = 0;
    for (auto [other, bit] : bits_)
      if (meets & (1u << other)) mask = static_cast<uint16_t>(mask | bit);
    fd.filter.maskBits = mask;
    body->CreateFixture(&fd);
  }

  engine::Physics2DSettings settings_;
  float fixedStep_;
  b2World world_;
  std::vector<b2Body*> bullets_;
  std::map<int, uint16_t> bits_;
  float accumulator_ = 0.0f;
};

using Clock = std::chrono::steady_clock;
double Us(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

/// Sums of what the measured frames saw, reported as averages per frame.
struct SceneAverages {
  double frames = 0, bullets = 0, shots = 0, enemies = 0, enemyUnits = 0, bodies = 0, drawCalls = 0;
  void Add(BusyGame& game) {
    frames += 1;
    int live = 0;
    // Bullets in flight, and those fired since the last frame (pooled copies that came alive):
    // the rate scales with the run even where more enemies stop the bullets sooner.
    if (SimpleObjectPool* pool = Bullet::pool()) {
      const auto& items = pool->items();
      if (wasLive_.size() < items.size()) wasLive_.resize(items.size(), false);
      for (size_t i = 0; i < items.size(); ++i) {
        const bool now = items[i] && items[i]->activeSelf();
        live += now ? 1 : 0;
        shots += now && !wasLive_[i] ? 1 : 0;
        wasLive_[i] = now;
      }
    }
    bullets += live;
    enemies += game.LiveEnemies();
    enemyUnits += game.LiveEnemyUnits();
    bodies += game.physics->lastStepStats().bodies;
    if (auto* recorder = dynamic_cast<engine::HeadlessGraphics*>(engine::Graphics::Current()))
      drawCalls += static_cast<double>(recorder->calls().size());
  }
  void Report(benchmark::State& state, BusyGame& game) const {
    const double n = frames > 0 ? frames : 1;
    state.counters["bullets"] = bullets / n;
    state.counters["shotsPerSecond"] = shots / n * 60.0;
    state.counters["enemies"] = enemies / n;
    state.counters["enemyUnits"] = enemyUnits / n;
    state.counters["bodies"] = bodies / n;
    if (drawCalls > 0) state.counters["drawCalls"] = drawCalls / n;
    state.counters["levelsEnded"] = game.levelsEnded;
  }

 private:
  std::vector<bool> wasLive_;
};

/// Bare Box2D on copies of the scene's bodies taken every `kEvery` frames along the same run:
/// each copy settles for a few frames (a new world first finds its contacts), then a stretch of
/// frames is timed.
struct BareAverage {
  static constexpr int kEvery = 240, kSettle = 5, kTimed = 30;
  double us = 0;
  int frames = 0;
  void Sample(BusyGame& game) {
    BareWorld bare(game);
    for (int i = 0; i < kSettle; ++i) bare.Frame();
    const auto start = Clock::now();
    for (int i = 0; i < kTimed; ++i) bare.Frame();
    us += Us(Clock::now() - start);
    frames += kTimed;
  }
  double average() const { return frames ? us / frames : 0.0; }
};

/// Busy frames, timed one by one; the counting and the bare samples between them are not.
void MeasureBusy(benchmark::State& state, BusyGame& game, const std::function<void()>& frame, bool compare) {
  if (!game.started()) {
    state.SkipWithError("the menu's play button started no game");
    return;
  }
  SceneAverages scene;
  BareAverage bare;
  double frameUs = 0, inGameBox2dUs = 0;
  int64_t n = 0;
  for (auto _ : state) {
    const uint64_t stepBefore = game.physics->lastStepStats().step;
    const auto start = Clock::now();
    frame();
    const double us = Us(Clock::now() - start);
    state.SetIterationTime(us * 1e-6);
    frameUs += us;
    ++n;
    // Box2D's own timing of the game's step (a frame runs 0-2 of them; only the last is kept,
    // and two in one frame are rare at 60 frames a second over 50 steps a second).
    const engine::PhysicsWorld2D::StepStats& step = game.physics->lastStepStats();
    if (step.step != stepBefore) inGameBox2dUs += 1000.0 * step.box2dMs * static_cast<double>(step.step - stepBefore);
    scene.Add(game);
    if (compare && n % BareAverage::kEvery == 1) bare.Sample(game);
  }
  scene.Report(state, game);
  // How many frames of this cost fit in one 60 Hz frame.
  if (n > 0 && frameUs > 0) state.counters["headroom"] = 1e6 / 60.0 / (frameUs / static_cast<double>(n));
  if (compare && bare.frames > 0) {
    state.counters["box2dUs"] = bare.average();
    state.counters["xBox2d"] = n ? frameUs / static_cast<double>(n) / bare.average() : 0.0;
    // The same step inside the game costs more than in the bare copy (the game's own work between
    // steps leaves Box2D's data out of the cache): the frame cannot come under this ratio.
    const double inGame = n ? inGameBox2dUs / static_cast<double>(n) : 0.0;
    state.counters["gameBox2dUs"] = inGame;
    state.counters["xBox2dInGame"] = inGame / bare.average();
  }
}

/// A stretch of busy frames without the benchmark's loop: the average frame, the scene's average
/// counts and bare Box2D on copies of its bodies.
struct Stretch {
  double frameUs = 0, enemies = 0, bullets = 0, bodies = 0, bareUs = 0;
};

Stretch MeasureStretch(BusyGame& game, int frames) {
  Stretch s;
  BareAverage bare;
  int bullets = 0;
  for (int i = 0; i < frames; ++i) {
    const auto start = Clock::now();
    game.Frame();
    s.frameUs += Us(Clock::now() - start);
    s.enemies += game.LiveEnemies();
    bullets = 0;
    if (SimpleObjectPool* pool = Bullet::pool())
      for (const auto& item : pool->items()) bullets += item && item->activeSelf() ? 1 : 0;
    s.bullets += bullets;
    s.bodies += game.physics->lastStepStats().bodies;
    if (i % BareAverage::kEvery == 0) bare.Sample(game);
  }
  const double n = frames;
  s.frameUs /= n;
  s.enemies /= n;
  s.bullets /= n;
  s.bodies /= n;
  s.bareUs = bare.average();
  return s;
}

/// What one more enemy and one more bullet in flight cost a headless frame, next to what one more
/// of their bodies costs bare Box2D: the busy level with twice the enemies, then with twice the
/// bullet rate, each against the busy level itself (the runs alternate, three times).
void BM_CostPerObject(benchmark::State& state) {
  constexpr int kFrames = 3000;
  for (auto _ : state) {
    Stretch base, enemies, bullets;
    auto add = [](Stretch& sum, const Stretch& s) {
      sum.frameUs += s.frameUs / 3, sum.enemies += s.enemies / 3, sum.bullets += s.bullets / 3;
      sum.bodies += s.bodies / 3, sum.bareUs += s.bareUs / 3;
    };
    auto* recorder = dynamic_cast<engine::HeadlessGraphics*>(engine::Graphics::Current());
    for (int round = 0; round < 3; ++round) {
      for (auto [e, b, sum] : {std::tuple{1, 1, &base}, std::tuple{2, 1, &enemies}, std::tuple{1, 2, &bullets}}) {
        BusyGame& game = Game(e, b);
        if (!game.started()) {
          state.SkipWithError("the menu's play button started no game");
          return;
        }
        if (auto* r = dynamic_cast<engine::HeadlessGraphics*>(engine::Graphics::Current())) r->SetDrawing(false);
        add(*sum, MeasureStretch(game, kFrames));
      }
    }
    if (recorder) recorder->SetDrawing(true);
    state.SetIterationTime(base.frameUs * 1e-6);
    // More enemies stop the bullets sooner, so neither run changes one count alone: the cost of
    // each is the solution of frame = c + perEnemy * enemies + perBullet * bullets over the runs.
    const double dE1 = enemies.enemies - base.enemies, dB1 = enemies.bullets - base.bullets;
    const double dE2 = bullets.enemies - base.enemies, dB2 = bullets.bullets - base.bullets;
    const double det = dE1 * dB2 - dE2 * dB1;
    auto solve = [&](double more1, double more2, double less, double& perEnemy, double& perBullet) {
      const double d1 = more1 - less, d2 = more2 - less;
      perEnemy = det != 0 ? (d1 * dB2 - d2 * dB1) / det : 0.0;
      perBullet = det != 0 ? (dE1 * d2 - dE2 * d1) / det : 0.0;
    };
    double usPerEnemy = 0, usPerBullet = 0, bareUsPerEnemy = 0, bareUsPerBullet = 0;
    solve(enemies.frameUs, bullets.frameUs, base.frameUs, usPerEnemy, usPerBullet);
    solve(enemies.bareUs, bullets.bareUs, base.bareUs, bareUsPerEnemy, bareUsPerBullet);
    state.counters["enemies"] = base.enemies;
    state.counters["bullets"] = base.bullets;
    state.counters["bodies"] = base.bodies;
    state.counters["usPerEnemy"] = usPerEnemy;
    state.counters["usPerBullet"] = usPerBullet;
    // Bare Box2D: an enemy's body and a bullet's body, and the average body of the busy scene.
    state.counters["box2dUsPerEnemy"] = bareUsPerEnemy;
    state.counters["box2dUsPerBullet"] = bareUsPerBullet;
    state.counters["box2dUsPerBody"] = base.bodies > 0 ? base.bareUs / base.bodies : 0.0;
  }
}
BENCHMARK(BM_CostPerObject)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

/// The headless frame as `splitfire --headless` runs it (all systems; nobody sees the frames,
/// so nothing is drawn), next to bare Box2D on the same bodies; the argument scales the enemies
/// and the bullets.
void BM_BusyFrame(benchmark::State& state) {
  BusyGame& game = Game(static_cast<int>(state.range(0)));
  auto* recorder = dynamic_cast<engine::HeadlessGraphics*>(engine::Graphics::Current());
  if (recorder) recorder->SetDrawing(false);
  MeasureBusy(
      state, game, [&] { game.Frame(); }, true);
  if (recorder) recorder->SetDrawing(true);
}
BENCHMARK(BM_BusyFrame)->Arg(1)->Arg(2)->Arg(4)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(3.0);

/// The same frames, a fixed number of them (SPLITFIRE_BUSY_FRAMES), once: run under callgrind, its
/// instruction counts repeat exactly, where timings on a shared machine do not.
const int kFixedBusyFrames = [] {
  const char* n = std::getenv("SPLITFIRE_BUSY_FRAMES");
  const int frames = n ? std::atoi(n) : 0;
  if (frames > 0)
    benchmark::RegisterBenchmark("BM_BusyFrame_Fixed", BM_BusyFrame)
        ->Arg(1)
        ->Iterations(frames)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
  return frames;
}();

/// The same frame with its drawing collected into the recorder, as a window's frame collects it
/// before the pixels are drawn (the rendered frame below is that and the pixels).
void BM_BusyFrame_Collected(benchmark::State& state) {
  BusyGame& game = Game(static_cast<int>(state.range(0)));
  MeasureBusy(
      state, game, [&] { game.Frame(); }, true);
}
BENCHMARK(BM_BusyFrame_Collected)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(3.0);

/// The busy frame drawn by the window backend in a window of the default size and presented
/// (what a player's window shows), the game scene alone. Needs a display: run under xvfb-run.
void BM_BusyFrame_Rendered(benchmark::State& state) {
  BusyGame& game = Game(1);
  engine::SdlPlatform window;
  engine::Log::SetStderrEnabled(false);
  const bool open = window.Open();
  if (!open) {
    state.SkipWithError("no window (run under xvfb-run)");
    return;
  }
  auto& graphics = static_cast<engine::SdlGraphics&>(window.graphics());
  engine::Graphics* recorder = engine::Graphics::Current();
  engine::Graphics::SetCurrent(&graphics);
  auto frame = [&] {
    engine::Camera* camera = engine::Camera::main();
    graphics.BeginFrame(camera ? camera->backgroundColor : engine::Color::Black());
    game.Frame();
    graphics.EndFrame();  // presents
  };
  for (int i = 0; i < 30; ++i) frame();  // glyphs and cached pictures made once
  const uint64_t madeBefore = graphics.preparedMade();
  MeasureBusy(state, game, frame, false);
  // Scaled copies of pictures made per measured frame: near 0 when the cache holds.
  state.counters["copiesMade"] =
      benchmark::Counter(static_cast<double>(graphics.preparedMade() - madeBefore), benchmark::Counter::kAvgIterations);
  state.counters["width"] = window.drawableSize().x;
  state.counters["height"] = window.drawableSize().y;
  engine::Graphics::SetCurrent(recorder);
}
BENCHMARK(BM_BusyFrame_Rendered)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(3.0);

/// The game as its window runs it, screens and all: from the splash screen, the self-playing
/// finger and the screens' pilot through the menu, the guide, levels, results and the screens
/// between them, every frame whole (events, the frame, drawing and presenting), for a minute of
/// game time (3,600 frames, seeded and stepped 1/60 s, so each run plays the same game) without
/// waiting between frames. The arguments are the window's size in points. Reports the median,
/// 99th percentile and slowest frame after the first, and the frames over 16.7 ms per minute.
/// Needs a display: run under xvfb-run with a screen at least as large as the window.
void BM_WindowRun(benchmark::State& state) {
  EndGame();  // the game's singletons allow one world
  constexpr int kFrames = 3600;
  engine::Graphics* before = engine::Graphics::Current();
  for (auto _ : state) {
    std::vector<double> ms;
    ms.reserve(kFrames);
    double firstMs = 0;
    int width = 0, height = 0;
    // The stand-in SDK's analytics and any file the run writes go to a folder of its own.
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("splitfire-window-run-" + std::to_string(getpid()));
    std::filesystem::create_directories(data);
    engine::DataFolder::SetOverride(data);
    {
      TestWorld world(1);
      ResourceLoader::SetAssetRoot(SPLITFIRE_ASSET_DIR);
      engine::Font::SetAssetFontDirectory(ResourceLoader::AssetRoot() + "/fonts");
      engine::PublishingSdk::SetCurrent(std::make_shared<engine::DesktopSdk>(*engine::ParseRewardPolicy("grant")));
      engine::Engine engine;
      engine::PlatformOptions options;
      options.windowWidth = static_cast<int>(state.range(0));
      options.windowHeight = static_cast<int>(state.range(1));
      options.targetFps = 0;
      options.windowFrameTime = 1.0f / 60.0f;
      engine::Log::SetStderrEnabled(false);
      auto platform = engine::Platform::Create(false, options);
      if (!platform) {
        state.SkipWithError("no window (run under xvfb-run)");
        engine::PublishingSdk::SetCurrent(nullptr);
        engine::DataFolder::ClearOverride();
        std::filesystem::remove_all(data);
        return;
      }
      platform->Install(engine);
      AudioClips::Prepare(engine::AudioBackend::Current().audible());
      engine.AddSystem<engine::PhysicsWorld2D>();
      engine::TweenSystem::Of(engine);
      engine.AddSystem<engine::UISystem>();
      engine.AddSystem<ScriptedFinger>();
      engine.AddSystem<ScreenAutoPilot>();
      RegisterScenes(engine);
      engine.LoadSceneImmediate(StartScreens::kSplashSceneIndex);
      auto* window = static_cast<engine::SdlPlatform*>(platform.get());
      width = window->drawableSize().x;
      height = window->drawableSize().y;
      for (int i = 0; i < kFrames && !engine.quitRequested(); ++i) {
        const auto start = Clock::now();
        platform->RunFrame(engine);
        engine::MainThread::RunPending();
        const double frame = Us(Clock::now() - start) / 1000.0;
        if (i == 0) {
          firstMs = frame;
        } else {
          ms.push_back(frame);
        }
      }
      engine::Input::Reset();
      for (engine::GameObject* root : engine.RootObjects()) engine.Destroy(root);
      engine.Tick(0.0f);
      engine::MainThread::RunPending();
      platform.reset();
      engine::PublishingSdk::SetCurrent(nullptr);
    }
    engine::DataFolder::ClearOverride();
    std::filesystem::remove_all(data);
    if (ms.empty()) {
      state.SkipWithError("no frames");
      return;
    }
    double total = 0;
    int slow = 0;
    for (double m : ms) {
      total += m;
      slow += m > 1000.0 / 60.0 ? 1 : 0;
    }
    state.SetIterationTime(total / static_cast<double>(ms.size()) * 1e-3);
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    auto at = [&](double q) { return sorted[static_cast<size_t>(q * static_cast<double>(sorted.size() - 1))]; };
    state.counters["medianMs"] = at(0.5);
    state.counters["p99Ms"] = at(0.99);
    state.counters["slowestMs"] = sorted.back();
    state.counters["firstMs"] = firstMs;
    state.counters["over16msPerMinute"] = slow * 3600.0 / static_cast<double>(ms.size());
    state.counters["width"] = width;
    state.counters["height"] = height;
  }
  engine::Graphics::SetCurrent(before);
}
BENCHMARK(BM_WindowRun)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Args({1080, 2340})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
