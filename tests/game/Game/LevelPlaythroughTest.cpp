#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Database/DatabaseLoader.h"
#include "Enemy/EnemyValue.h"
#include "Game/GameManager.h"
#include "Scenes/LevelWiring.h"
#include "Scenes/ThemeLibrary.h"
#include "Shared/Layers.h"
#include "Theme/ThemeController.h"
#include "Tools/ResourceLoader.h"
#include "Tools/ShakeCamera.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "support/EnemyTestWorld.h"

namespace {

// Gives the physics layers the names used by the game. It runs for each scene built, so a slot
// that already carries its name is left alone.
void NameLayers() {
  struct Named {
    int layer;
    const char* name;
  };
  for (Named n : {Named{8, "Player"}, Named{9, "Enemy"}, Named{10, "Gem"}, Named{11, "PowerUp"}, Named{12, "Wall"},
                  Named{13, "Laser"}, Named{14, "Recycle"}, Named{15, "Spell"}})
    if (engine::LayerMask::LayerToName(n.layer) != n.name) engine::LayerMask::SetLayerName(n.layer, n.name);
  // Refreshed after the naming and before the scene's walls ask for Layers::Wall().
  Layers::Refresh();
}

void Wall(engine::Engine& engine, const char* name, glm::vec2 at, glm::vec2 size) {
  engine::GameObject* wall = engine.CreateObject(name);
  wall->SetLayer(Layers::Wall());
  wall->transform().SetPosition({at.x, at.y, 0.0f});
  wall->AddComponent<engine::BoxCollider2D>(size)->SetSharedMaterial({0.0f, 1.0f});
}

/// The level loop, the spawner and the theme loader wired as in the game, in a walled play area,
/// played by hitting an enemy three times a second (no player yet).
struct LevelScene {
  // The order matters: layers are named before walls use them, the asset root is set before tables
  // are read from it, and the three managers exist before LevelWiring::Bind connects them.
  LevelScene() {
    NameLayers();
    world.engine.AddSystem<engine::PhysicsWorld2D>();
    ResourceLoader::SetAssetRoot(SPLITFIRE_ASSET_DIR);
    DatabaseLoader::LoadDefinitionTables();
    ThemeLibrary::RegisterAll();
    // The half-unit walls are centred on these points, so their inner faces lie at x = -4.5 and
    // 4.5 and y = -6 and 9. The side walls overlap the top and bottom ones, leaving no gap at the
    // corners.
    Wall(world.engine, "Left", {-4.75f, 1.0f}, {0.5f, 20.0f});
    Wall(world.engine, "Right", {4.75f, 1.0f}, {0.5f, 20.0f});
    Wall(world.engine, "Top", {0.0f, 9.25f}, {10.0f, 0.5f});
    Wall(world.engine, "Bottom", {0.0f, -6.25f}, {10.0f, 0.5f});
    engine::GameObject* cam = world.engine.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>()->orthographicSize = 8.0f;
    shake = cam->AddComponent<ShakeCamera>();
    shake->explosionShake = {{0.1f, 0.1f, 0.0f}, 0.2f};
    // Four shakes of growing strength and length: the third moves 0.15 up and down and lasts 0.3.
    for (int s = 1; s <= 4; ++s) shake->groundHitShakes.push_back({{0.0f, 0.05f * s, 0.0f}, 0.1f * s});

    themes = world.engine.CreateObject("ThemeController")->AddComponent<ThemeController>();
    enemies = world.engine.CreateObject("EnemyManager")->AddComponent<EnemyManager>();
    loop = world.engine.CreateObject("GameManager")->AddComponent<GameManager>();
    LevelWiring::Scene scene;
    scene.gameManager = loop;
    scene.enemyManager = enemies;
    scene.themeController = themes;
    LevelWiring::Bind(scene);
    loop->onLevelPassed.Add([this] { ++passed; });
  }

  /// The highest enemy: the others fall to the floor and bounce.
  EnemyController* Highest() const {
    // Holds the highest living enemy met so far. Entries whose object is gone or whose value is
    // used up are passed over, and the result is null when none is left, which callers must check.
    EnemyController* lowest = nullptr;
    for (auto& r : enemies->aliveEnemies->Items) {
      EnemyController* e = r.Get();
      if (!e || e->value->currentValue() <= 0) continue;
      if (!lowest || e->transform().position().y > lowest->transform().position().y) lowest = e;
    }
    return lowest;
  }

  // Declared first, so the world exists before the constructor body builds objects in it. Without
  // bosses or gems the level is decided by small enemies, whose kills are compared with the needed
  // count at the end.
  LevelTestWorld world{R"({"bossesEnabled": false, "gemsEnabled": false})"};
  ThemeController* themes = nullptr;
  EnemyManager* enemies = nullptr;
  GameManager* loop = nullptr;
  ShakeCamera* shake = nullptr;
  int passed = 0;
};

TEST(LevelPlaythroughTest, ANormalLevelPlayedByHittingEnemiesEndsPassedInThePlayRecord) {
  LevelScene s;
  engine::LogCapture log;
  s.world.Frames(1);  // the loop's first frame: stage reload, the theme is loaded
  ASSERT_NE(Theme::current(), nullptr);
  s.loop->StartNewGame();
  ASSERT_TRUE(s.enemies->running());

  int frames = 0;
  int groundShakes = 0;
  int64_t damage = 0;
  // The limit of 15000 frames is five minutes at 0.02 s a frame. It keeps a level that never ends
  // from hanging the test.
  while (s.passed == 0 && frames < 60 * 50 * 5) {
    s.world.Frames(1);
    ++frames;
    // Counts frames during which a shake is playing, not separate shakes; the test needs no more
    // than that it is above zero.
    if (s.shake->IsPlaying()) ++groundShakes;
    // Every 17th frame is one hit per 0.34 s, close to three a second.
    if (frames % 17 == 0) {
      if (EnemyController* e = s.Highest()) {
        // The damage is added up before the hit, because OnHit changes the value it is read from.
        // One point of damage is expected to score one point.
        damage += std::min<int64_t>(e->value->currentValue(), 1);
        e->value->OnHit(1);
      }
    }
  }
  ASSERT_EQ(s.passed, 1) << "after " << frames << " frames";
  const PlayData* play = PlayData::instance();
  EXPECT_EQ(play->currentLevel, 2);
  EXPECT_EQ(play->currentLevelAttempts, 0);
  EXPECT_EQ(play->gamesPlayed, 0);
  ASSERT_TRUE(play->highScore);
  EXPECT_EQ(play->highScore->score, damage);
  EXPECT_EQ(s.world.session.GetScore(), damage);
  EXPECT_EQ(s.world.level.GetLevelResult(), LevelResult::Won);
  EXPECT_EQ(s.world.level.smallEnemiesKilledCount(), s.world.level.smallEnemiesNeededCount);
  EXPECT_FALSE(s.enemies->running());
  EXPECT_TRUE(s.enemies->aliveEnemies->Items.empty());
  EXPECT_GT(groundShakes, 0);
  ASSERT_FALSE(s.world.cloud->uploads().empty());
  EXPECT_EQ(s.world.cloud->uploads().front().key, "PlayData");
  EXPECT_TRUE(log.Contains("Saving all"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  // The stored record agrees.
  PlayData::Load();
  EXPECT_EQ(PlayData::instance()->currentLevel, 2);
}

TEST(LevelPlaythroughTest, AGameOverPausesTheSpawnerAndTheSecondChanceResumesIt) {
  LevelScene s;
  s.world.Frames(1);
  s.loop->StartNewGame();
  // Two seconds of play, then a death and 1.2 s more, so the spawner is checked after the
  // one-second game over has come.
  s.world.Frames(100);
  s.loop->OnPlayerDied();
  s.world.Frames(60);
  EXPECT_FALSE(s.enemies->running());
  s.loop->StartSecondChance();
  EXPECT_TRUE(s.enemies->running());
}

}  // namespace
