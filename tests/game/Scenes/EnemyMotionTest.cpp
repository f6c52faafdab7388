#include <gtest/gtest.h>

#include <map>

#include "Enemy/EnemyController.h"
#include "Enemy/EnemyManager.h"
#include "Game/GameManager.h"
#include "Player/CharacterCollider.h"
#include "Player/PlayerCharacter.h"
#include "Stats/LevelStats.h"
#include "Stats/SessionStats.h"
#include "UserData/PlayData.h"
#include "support/GameSceneRun.h"

namespace {

// Left alone, the enemies of a level keep bouncing about: none comes to rest on the floor or at a
// wall, where the smallest would sit below the bullets and the level could never end.
TEST(EnemyMotionTest, EnemiesNobodyShootsKeepBouncingAboutForMinutes) {
  player_test::GameSceneRun run(3);
  run.LiftFinger();
  PlayData::instance()->currentLevel = 51;
  ASSERT_TRUE(run.RunUntil([&] { return run.loop->runningSession() != nullptr; }, 600));
  auto* character = run.engine.Find("Player")->GetComponent<PlayerCharacter>();
  LevelStats* level = SessionStats::instance()->currentLevel();
  // An endless level that keeps its enemies: the player cannot be hit and the quota is out of reach.
  auto hold = [&] {
    level->smallEnemiesNeededCount = 1000000;
    level->maxNumberOfEnemies = 8.0f;
    if (CharacterCollider* c = character->characterCollider.Get()) c->invincible = true;
  };
  for (int i = 0; i < 60 * 150; ++i) {  // two and a half minutes
    hold();
    run.Frame();
  }
  ASSERT_GE(run.enemies->aliveEnemies->Items.size(), 3u);
  // Over the next two seconds every enemy travels.
  std::map<const EnemyController*, float> path;
  std::map<const EnemyController*, glm::vec3> last;
  for (int i = 0; i < 120; ++i) {
    hold();
    run.Frame();
    for (const auto& ref : run.enemies->aliveEnemies->Items) {
      const EnemyController* e = ref.Get();
      if (!e) continue;
      glm::vec3 p = e->transform().position();
      if (last.count(e)) path[e] += glm::length(p - last[e]);
      last[e] = p;
    }
  }
  for (const auto& [enemy, travelled] : path)
    EXPECT_GT(travelled, 0.5f) << "size " << enemy->size << " at " << last[enemy].x << ", " << last[enemy].y;
  EXPECT_EQ(level->GetLevelResult(), LevelResult::Unknown);
}

}  // namespace
