// A frame of the game at its busiest, next to bare Box2D stepping the same bodies.
//
// The busy level: level 50, 40 bullets a second from a finger held down in the middle, and the
// live-enemy count at the most its range allows (8 units of the smallest size). The player is
// made invincible and the kill quota unreachable, so the level never ends while it is measured.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <map>
#include <memory>
#include <vector>

#include "Bullet/Bullet.h"
#include "Common/SimpleObjectPool.h"
#include "Enemy/EnemyManager.h"
#include "Game/GameManager.h"
#include "Player/CharacterCollider.h"
#include "Player/PlayerCharacter.h"
#include "Scenes/GameScene.h"
#include "Stats/LevelStats.h"
#include "Stats/SessionStats.h"
#include "Tools/ResourceLoader.h"
#include "UserData/PlayData.h"
#include "UserData/UserDataBundle.h"
#include "UserData/WeaponProfile.h"
#include "engine/core/Engine.h"
#include "engine/core/MainThread.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/HeadlessGraphics.h"
#include "engine/tween/TweenSystem.h"
#include "support/TestWorld.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

/// The game scene under the headless platform, brought to a busy level 50 and warmed up.
class BusyGame {
 public:
  BusyGame() : world(50) {
    ResourceLoader::SetAssetRoot(SPLITFIRE_ASSET_DIR);
    platform_ = engine::Platform::Create(true);
    platform_->Install(engine);
    physics = engine.AddSystem<engine::PhysicsWorld2D>();
    engine::TweenSystem::Of(engine);
    RegisterScenes(engine);
    engine.LoadSceneImmediate(kGameSceneIndex);
    PlayData::instance()->currentLevel = 50;
    WeaponProfile::instance()->fireRateLevel = 37;  // 3 + 37 = 40 bullets a second
    loop = engine.Find("GameManager")->GetComponent<GameManager>();
    enemies = engine.Find("EnemyManager")->GetComponent<EnemyManager>();
    character = engine.Find("Player")->GetComponent<PlayerCharacter>();

    while (!loop->runningSession()) Frame();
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
    level->maxNumberOfEnemies = 8.0f;
    if (CharacterCollider* c = character->characterCollider.Get()) c->invincible = true;
  }

  std::unique_ptr<engine::Platform> platform_;
};

BusyGame& Game() {
  static BusyGame game;
  return game;
}

void CountScene(benchmark::State& state, BusyGame& game) {
  int bullets = 0;
  if (SimpleObjectPool* pool = Bullet::pool())
    for (const auto& b : pool->items()) bullets += b && b->activeSelf() ? 1 : 0;
  state.counters["bullets"] = bullets;
  state.counters["levelsEnded"] = game.levelsEnded;
  state.counters["enemies"] = game.LiveEnemies();
  state.counters["enemyUnits"] = game.LiveEnemyUnits();
  state.counters["bodies"] = game.physics->lastStepStats().bodies;
  state.counters["colliders"] = game.physics->lastStepStats().colliders;
}

void BM_GameFrame_BusyLevel50(benchmark::State& state) {
  BusyGame& game = Game();
  for (auto _ : state) game.Frame();
  CountScene(state, game);
  if (auto* recorder = dynamic_cast<engine::HeadlessGraphics*>(engine::Graphics::Current()))
    state.counters["drawCalls"] = static_cast<double>(recorder->calls().size());
}
BENCHMARK(BM_GameFrame_BusyLevel50)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

/// The same frame without a drawing surface: the simulation alone (logic, physics, layout).
void BM_GameFrame_BusyLevel50_NoDrawing(benchmark::State& state) {
  BusyGame& game = Game();
  engine::Graphics* graphics = engine::Graphics::Current();
  engine::Graphics::SetCurrent(nullptr);
  for (auto _ : state) game.Frame();
  engine::Graphics::SetCurrent(graphics);
  CountScene(state, game);
}
BENCHMARK(BM_GameFrame_BusyLevel50_NoDrawing)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

/// The bodies of the busy scene copied into a bare Box2D world: same shapes, poses, velocities,
/// materials, triggers and layer filter, stepped as the engine steps (0.02 s fixed steps over
/// 1/60 s frames). Bullets leaving at the top come back at the bottom, so the stream keeps flowing.
class BareWorld {
 public:
  explicit BareWorld(BusyGame& game) : world_(b2Vec2(0.0f, -9.81f)) {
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
    while (accumulator_ >= 0.02f) {
      world_.Step(0.02f, 8, 3);
      accumulator_ -= 0.02f;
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

  b2World world_;
  std::vector<b2Body*> bullets_;
  std::map<int, uint16_t> bits_;
  float accumulator_ = 0.0f;
};

void BM_Box2D_SameBodies(benchmark::State& state) {
  BareWorld world(Game());
  for (int i = 0; i < 60; ++i) world.Frame();
  for (auto _ : state) world.Frame();
  state.counters["bodies"] = world.bodies();
  state.counters["bullets"] = world.bullets();
}
BENCHMARK(BM_Box2D_SameBodies)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
