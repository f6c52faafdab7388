/*
 * Plays level 5 with character "12" from the start of the scene until the level has a result,
 * watching the boss and its laser on the way. The run may end in a win or a loss, so the result
 * decides which records are checked. The log is captured from before the scene is built until
 * after the result, so an error at either end fails the test too.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "Enemy/Boss/SecretBoss/SecretBossController.h"
#include "Enemy/Boss/SecretBoss/SecretBossLaser.h"
#include "Enemy/EnemyManager.h"
#include "Enemy/EnemyValue.h"
#include "Game/GameManager.h"
#include "Stats/LevelStats.h"
#include "Stats/SessionStats.h"
#include "UserData/CharacterProfile.h"
#include "UserData/PlayData.h"
#include "engine/core/Log.h"
#include "support/GameSceneRun.h"

namespace {

TEST(SecretBossLevelTest, TheShadowCharacterMeetsTheSecretBossWhoseBeamsFireUntilTheLevelEnds) {
  engine::LogCapture log;
  player_test::GameSceneRun run(8);
  // A player who stands at level 5 with the shadow character, before the first stage reload.
  PlayData::instance()->currentLevel = 5;
  CharacterProfile* characters = CharacterProfile::instance();
  characters->randomEnabled = false;
  characters->MakeCharacterUnlocked("12");
  characters->activeCharacterId = "12";
  LevelStats* level = SessionStats::instance()->currentLevel();

  ASSERT_TRUE(run.RunUntil([&] { return run.enemies->boss() != nullptr; }, 60 * 5));
  auto* boss = dynamic_cast<SecretBossController*>(run.enemies->boss());
  ASSERT_NE(boss, nullptr);
  auto* laser = boss->GetComponent<SecretBossLaser>();
  ASSERT_NE(laser, nullptr);
  // Tells when the boss is gone. The laser sits on the same object, so both raw pointers are read
  // in the loop only while this holds.
  engine::Ref<SecretBossController> alive(boss);

  int beams = 0;
  bool fury = false;
  BossLaser::FireState last = laser->state();
  bool decided = run.RunUntil(
      [&] {
        if (alive) {
          // Counts changes into Start, not frames spent there: coming from another state, the
          // frames Start, Start, other, Start add 2.
          if (laser->state() == BossLaser::FireState::Start && last != BossLaser::FireState::Start) ++beams;
          last = laser->state();
          // Kept once seen, because the boss can no longer be asked after a win.
          fury = fury || boss->_fury;
        }
        return level->GetLevelResult() != LevelResult::Unknown;
      },
      60 * 120);
  ASSERT_TRUE(decided);
  EXPECT_GE(beams, 1);
  // The autoplay finger steps aside while the boss fires; it brings the boss down, or a child gets
  // the player first.
  if (level->GetLevelResult() == LevelResult::Won) {
    EXPECT_TRUE(fury);
    EXPECT_FALSE(alive);
    EXPECT_TRUE(run.enemies->aliveEnemies->Items.empty());
    EXPECT_EQ(PlayData::instance()->bossKilledTotal, 1);
    EXPECT_EQ(PlayData::instance()->currentLevel, 6);
  } else {
    EXPECT_EQ(PlayData::instance()->currentLevelAttempts, 1);
  }
  std::printf("secret boss level: result %d after %lld frames, %d beams\n", static_cast<int>(level->GetLevelResult()),
              static_cast<long long>(run.engine.frameCount()), beams);
  // 120 more frames, so that errors logged after the result count as well.
  for (int i = 0; i < 120; ++i) run.Frame();
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  EXPECT_FALSE(log.Contains("No secret boss template"));
}

}  // namespace
