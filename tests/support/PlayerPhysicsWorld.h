#pragma once
#include <memory>
#include <string>

#include "Bullet/Bullet.h"
#include "Database/Gameplay.h"
#include "Enemy/EnemyController.h"
#include "Enemy/EnemyValue.h"
#include "Enemy/HitEnemyVFX.h"
#include "Shared/Layers.h"
#include "Stats/LevelStats.h"
#include "Stats/SessionStats.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace player_test {

/// An engine with 2D physics, the game's layer names, the default tuning and a running game's
/// state; bare enemies (value, controller, a solid circle on the Enemy layer) and bare bullets.
struct PhysicsWorld {
  engine::Engine engine;
  engine::PhysicsWorld2D* physics = nullptr;
  LevelStats level;
  SessionStats session{&level};
  /// Hit effects made so far (shared with the pool's recipe, which outlives this world).
  std::shared_ptr<int> hitEffectsMade = std::make_shared<int>(0);
  int hitEffects() const { return *hitEffectsMade; }

  PhysicsWorld() {
    engine::LayerMask::ResetLayerNames();
    const char* names[] = {"Player", "Enemy", "Gem", "PowerUp", "Wall", "Laser", "Recycle", "Spell", "Bullet"};
    for (int i = 0; i < 9; ++i) engine::LayerMask::SetLayerName(8 + i, names[i]);
    Layers::Refresh();
    physics = engine.AddSystem<engine::PhysicsWorld2D>();
    physics->SetGravity({0.0f, 0.0f});
    Gameplay::Choose(std::make_shared<Gameplay>());
    SessionStats::Init(&session);
    HitEnemyVFX::Reset(engine::Template::FromRecipe("hit", [made = hitEffectsMade](engine::GameObject& root) {
      ++*made;
      root.AddComponent<HitEnemyVFX>();
    }));
    Bullet::Reload(engine::Template::FromRecipe("bullet", [](engine::GameObject& root) {
      root.SetLayer(engine::LayerMask::NameToLayer("Bullet"));
      root.AddComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
      root.AddComponent<engine::CircleCollider2D>(0.1f)->SetIsTrigger(true);
      root.AddComponent<Bullet>();
    }));
  }
  ~PhysicsWorld() {
    engine::Log::SetStderrEnabled(false);
    SessionStats::Init(nullptr);
    engine::Log::SetStderrEnabled(true);
    engine::LayerMask::ResetLayerNames();
    Layers::Refresh();
  }

  /// An enemy of `value` hit points at `position`, its collider on a child as in the game.
  EnemyController* Enemy(const std::string& name, glm::vec2 position, int64_t value, float radius = 0.5f) {
    engine::GameObject* root = engine.CreateObject(name);
    root->transform().SetPosition({position, 0.0f});
    root->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
    auto* v = root->AddComponent<EnemyValue>();
    v->originalValue = value;
    auto* controller = root->AddComponent<EnemyController>();
    controller->value = v;
    engine::GameObject* body = engine.CreateObject(name + "/collider");
    body->SetLayer(Layers::Enemy());
    body->transform().SetParent(&root->transform(), false);
    body->AddComponent<engine::CircleCollider2D>(radius);
    return controller;
  }
  /// A bullet from the pool, activated and fired as the player fires it.
  Bullet* Fire(float x, float y, int power, int angle = 0) {
    engine::GameObject* go = Bullet::GetBullet();
    go->SetActive(true);
    Bullet* b = go->GetComponent<Bullet>();
    b->Reset(x, {x, y, 0.0f}, power, angle);
    return b;
  }
  void Steps(int n) { engine.RunFrames(n, engine.fixedDeltaTime()); }
};

}  // namespace player_test
