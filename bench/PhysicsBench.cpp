#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

using namespace engine;

// A level at its busiest: 100 enemies bouncing in a walled portrait box, 400 bullets in flight and
// 50 pickups dropping and settling on the floor. The box is the screen: 8 units wide (the player
// moves within -4..4, edge to edge) and 1920/1080 times as high.
constexpr float kHalfW = 4.0f, kHalfH = 4.0f * 1920.0f / 1080.0f;
constexpr int kEnemies = 100, kBullets = 400, kPickups = 50;

int gPlayer, gEnemy, gGem, gWall, gRecycle;

// Goes back to the pool on its first enemy or at the recycle zone, like the game's bullet.
class BenchBullet : public Component {
 public:
  explicit BenchBullet(std::vector<GameObject*>* pool) : pool_(pool) {}
  void OnTriggerEnter2D(Collider2D& other) override {
    int layer = other.gameObject()->layer();
    if (layer != gEnemy && layer != gRecycle) return;
    ++hits;
    gameObject()->SetActive(false);
    pool_->push_back(gameObject());
  }
  static inline int64_t hits = 0;

 private:
  std::vector<GameObject*>* pool_;
};

// Slows on each floor hit and, once it lies still, is dropped again from the top.
class BenchPickup : public Component {
 public:
  void OnCollisionEnter2D(const Collision2D& c) override {
    if (c.gameObject()->name() != "Bottom") return;
    auto* rb = GetComponent<Rigidbody2D>();
    if (rb->IsSleeping()) return;
    glm::vec2 v = rb->velocity() / 3.0f;
    rb->SetVelocity(v);
    if (std::abs(v.y) <= 0.5f) rb->Sleep();
  }
};

GameObject* Wall(Engine& e, const char* name, glm::vec2 pos, glm::vec2 size) {
  GameObject* g = e.CreateObject(name);
  g->SetLayer(gWall);
  g->transform().SetPosition({pos.x, pos.y, 0});
  g->AddComponent<BoxCollider2D>(size);
  return g;
}

struct Level {
  Engine engine;
  PhysicsWorld2D* world;
  std::vector<GameObject*> bulletPool;
  std::vector<Rigidbody2D*> pickups;
  std::vector<Rigidbody2D*> enemies;
  Random random{1234};
  float bulletSpread;  // half width of the band the bullets leave from

  explicit Level(float spread) : bulletSpread(spread) {
    world = engine.AddSystem<PhysicsWorld2D>();
    const char* names[] = {"Player", "Enemy", "Gem", "PowerUp", "Wall", "Laser", "Recycle", "Spell"};
    for (int i = 0; i < 8; ++i) LayerMask::SetLayerName(8 + i, names[i]);
    gPlayer = LayerMask::NameToLayer("Player");
    gEnemy = LayerMask::NameToLayer("Enemy");
    gGem = LayerMask::NameToLayer("Gem");
    gWall = LayerMask::NameToLayer("Wall");
    gRecycle = LayerMask::NameToLayer("Recycle");
    world->IgnoreLayerCollision(gPlayer, gPlayer);
    world->IgnoreLayerCollision(gPlayer, gGem);
    world->IgnoreLayerCollision(gPlayer, gWall);
    world->IgnoreLayerCollision(gGem, gGem);
    world->IgnoreLayerCollision(gGem, gEnemy);
    world->IgnoreLayerCollision(gGem, gRecycle);
    world->IgnoreLayerCollision(gEnemy, gRecycle);

    // The floor stands a little above the bottom of the box: the player's line, where bullets
    // leave from, lies below the enemies' reach.
    Wall(engine, "Bottom", {0, -kHalfH + 0.25f}, {2 * kHalfW + 1, 0.5f});
    Wall(engine, "TopWall", {0, kHalfH + 0.25f}, {2 * kHalfW + 1, 0.5f});
    Wall(engine, "Left", {-kHalfW - 0.25f, 0}, {0.5f, 2 * kHalfH + 1});
    Wall(engine, "Right", {kHalfW + 0.25f, 0}, {0.5f, 2 * kHalfH + 1});
    GameObject* recycle = engine.CreateObject("Recycle");
    recycle->SetLayer(gRecycle);
    recycle->transform().SetPosition({0, kHalfH + 0.3f, 0});
    recycle->AddComponent<BoxCollider2D>(glm::vec2(2 * kHalfW + 1, 0.4f))->SetIsTrigger(true);

    PhysicsMaterial2D bouncy{0.0f, 1.0f};
    for (int i = 0; i < kEnemies; ++i) {
      GameObject* g = engine.CreateObject("enemy");
      g->SetLayer(gEnemy);
      const int sizes[] = {1, 1, 2, 3};
      int size = sizes[i % 4];
      float scale = size == 1 ? 1.0f : 0.75f * static_cast<float>(size);  // the game's size scale
      g->transform().SetPosition(
          {random.Range(-3.5f, 3.5f), random.Range(-4.0f, 6.5f), 100.0f + static_cast<float>(i)});
      g->transform().SetLocalScale({scale, scale, scale});
      auto* rb = g->AddComponent<Rigidbody2D>();
      rb->SetFreezeRotation(true);
      rb->SetGravityScale(0.1f);  // a gentle pull: they roam the whole box
      rb->SetVelocity({random.Range(-2.0f, 2.0f), random.Range(-2.0f, 2.0f)});
      g->AddComponent<CircleCollider2D>(0.2f)->SetSharedMaterial(bouncy);
      enemies.push_back(rb);
    }
    for (int i = 0; i < kBullets; ++i) {
      GameObject* g = engine.CreateObject("bullet");
      g->SetLayer(gPlayer);
      auto* rb = g->AddComponent<Rigidbody2D>();
      rb->SetGravityScale(0);
      rb->SetFreezeRotation(true);
      g->AddComponent<CircleCollider2D>(0.08f)->SetIsTrigger(true);
      g->AddComponent<BenchBullet>(&bulletPool);
      g->SetActive(false);
      bulletPool.push_back(g);
    }
    for (int i = 0; i < kPickups; ++i) {
      GameObject* g = engine.CreateObject("gem");
      g->SetLayer(gGem);
      g->transform().SetPosition({random.Range(-3.8f, 3.8f), random.Range(-6.0f, 6.0f), 50});
      auto* rb = g->AddComponent<Rigidbody2D>();
      rb->SetFreezeRotation(true);
      rb->SetVelocity({random.Range(-3.0f, 3.0f), 0});
      g->AddComponent<CircleCollider2D>(0.12f)->SetSharedMaterial({0.4f, 0.5f});
      g->AddComponent<BenchPickup>();
      pickups.push_back(rb);
    }
    engine.Tick(0.0f);  // starts
    Refill(true);
    for (int i = 0; i < 100; ++i) Step();  // into the steady state
  }

  // The shooter keeps every bullet flying (the first volley fills the box, later ones leave the
  // bottom); pickups that have settled drop again.
  void Refill(bool anywhere = false) {
    while (!bulletPool.empty()) {
      GameObject* g = bulletPool.back();
      bulletPool.pop_back();
      g->SetActive(true);
      float y = anywhere ? random.Range(-kHalfH + 0.5f, kHalfH) : -kHalfH + 0.1f;
      g->transform().SetPosition({random.Range(-bulletSpread, bulletSpread), y, 10});
      g->GetComponent<Rigidbody2D>()->SetVelocity({0, 10});
    }
    for (Rigidbody2D* rb : pickups) {
      if (!rb->IsSleeping()) continue;
      rb->SetPosition({random.Range(-3.8f, 3.8f), 6.0f});
      rb->WakeUp();
      rb->SetVelocity({random.Range(-3.0f, 3.0f), 0});
    }
  }

  void Step() {
    Refill();
    // The enemies' movement keeps them at the level's speed (4 units/s, a late level).
    for (Rigidbody2D* rb : enemies) {
      glm::vec2 v = rb->velocity();
      float speed = glm::length(v);
      if (speed > 1e-3f)
        rb->SetVelocity(v * (4.0f / speed));
      else
        rb->SetVelocity({0, -4});
    }
    world->FixedStep(0.02f);
  }
};

// One fixed physics step with its contact dispatch (the handlers pool bullets, slow and sleep
// pickups) and the refill of the pools before it. Arg 0: bullets leave from anywhere along the
// bottom; arg 1: from a band 1.4 units wide under the player, the densest volley.
void BM_PhysicsStepBusyLevel(benchmark::State& state) {
  Level level(state.range(0) == 0 ? kHalfW : 0.7f);
  int64_t enters = 0, contacts = 0, steps = 0;
  BenchBullet::hits = 0;
  for (auto _ : state) {
    level.Step();
    enters += level.world->lastStepStats().enters;
    contacts += level.world->lastStepStats().contacts;
    ++steps;
  }
  state.counters["enters/step"] = static_cast<double>(enters) / static_cast<double>(steps);
  state.counters["contacts/step"] = static_cast<double>(contacts) / static_cast<double>(steps);
  state.counters["bullet hits/step"] = static_cast<double>(BenchBullet::hits) / static_cast<double>(steps);
  state.counters["bodies"] = level.world->lastStepStats().bodies;
}
BENCHMARK(BM_PhysicsStepBusyLevel)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
