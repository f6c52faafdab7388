#pragma once
#include <algorithm>
#include <vector>

#include "Collectable/DroppableBehaviour.h"
#include "Collectable/Gem/Gem.h"
#include "Collectable/Gem/GemDummy.h"
#include "Collectable/Gem/GemSettings.h"
#include "Collectable/Gem/GemSpawner.h"
#include "Common/SimpleObjectPool.h"
#include "Scenes/GemTemplates.h"
#include "Shared/Layers.h"
#include "UI/Gems/LevelGemBar.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "support/EnemyTestWorld.h"

namespace gem_test {

/// A level-play world with the game's layers, a floor named "Bottom", a camera, the level gem
/// counter with its icon, the default gem table and a started gem spawner wired to the enemy
/// spawner. A new game has been started (gem speed 1, multiplier 1).
struct GemTestWorld : EnemyTestWorld {
  explicit GemTestWorld(const char* gameplayJson = nullptr) : EnemyTestWorld(gameplayJson) {
    engine::LayerMask::ResetLayerNames();
    const char* names[] = {"Player", "Enemy", "Gem", "PowerUp", "Wall", "Laser", "Recycle", "Spell"};
    for (int i = 0; i < 8; ++i) engine::LayerMask::SetLayerName(8 + i, names[i]);
    Layers::Refresh();
    if (!engine.GetSystem<engine::UISystem>()) engine.AddSystem<engine::UISystem>();
    DroppableBehaviour::ForgetSpeedXShuffleQueue();
    GemDummy::ForgetTarget();
    GemSettings::Choose(std::make_shared<GemSettings>());

    floor = engine.CreateObject("Bottom");
    floor->SetLayer(Layers::Wall());
    floor->transform().SetPosition({0.0f, -0.5f, 0.0f});
    floor->AddComponent<engine::BoxCollider2D>(glm::vec2(40.0f, 1.0f));

    engine::GameObject* cam = engine.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0.0f, 5.5f, -10.0f});
    cam->AddComponent<engine::Camera>()->orthographicSize = 8.0f;

    engine::GameObject* barObject = engine.CreateObject("LevelGemBar");
    barObject->AddComponent<engine::Canvas>();
    icon = engine.CreateObject("GemIcon");
    icon->transform().SetParent(&barObject->transform(), false);
    iconRect = icon->AddComponent<engine::RectTransform>();
    iconRect->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    iconRect->SetAnchoredPosition({100.0f, -100.0f});
    iconRect->SetSizeDelta({80.0f, 80.0f});
    bar = barObject->AddComponent<LevelGemBar>();
    bar->_gemIcon = icon;

    spawner = engine.CreateObject("GemSpawner")->AddComponent<GemSpawner>();
    spawner->_gemTemplate = GemTemplates::Gem();
    spawner->_gemDummyTemplate = GemTemplates::GemDummy();
    manager->gemSpawner = spawner;
    session.ResetForNewGame(Gameplay::current());
    Frames(1);  // the spawner starts: both pools
    StartLevel(1);
  }
  ~GemTestWorld() {
    GemSettings::Choose(nullptr);
    engine::LayerMask::ResetLayerNames();
    Layers::Refresh();
  }

  /// The gems lying in the field (active copies of the pool), in pool order.
  std::vector<Gem*> LyingGems() const {
    std::vector<Gem*> out;
    if (SimpleObjectPool* pool = Gem::pool())
      for (const auto& item : pool->items())
        if (engine::GameObject* g = item.Get(); g && g->activeInHierarchy()) out.push_back(g->GetComponent<Gem>());
    return out;
  }
  std::vector<int> LyingValues() const {
    std::vector<int> values;
    for (Gem* g : LyingGems()) values.push_back(g->value());
    return values;
  }
  int FlyingCopies() const {
    int n = 0;
    if (SimpleObjectPool* pool = GemDummy::pool())
      for (const auto& item : pool->items())
        if (engine::GameObject* g = item.Get(); g && g->activeInHierarchy()) ++n;
    return n;
  }
  /// Gives every lying gem back and runs a frame, so that the next drop starts from an empty field.
  void ClearField() {
    spawner->CleanUp();
    Frames(1);
  }

  engine::GameObject* floor = nullptr;
  engine::GameObject* icon = nullptr;
  engine::RectTransform* iconRect = nullptr;
  LevelGemBar* bar = nullptr;
  GemSpawner* spawner = nullptr;
};

}  // namespace gem_test
