/*
 * Drives a GameManager through new games, wins, losses and second chances in a LevelTestWorld and
 * checks what it announces, what lands in the play record and which uploads start. The fixture
 * turns the manager's events into words in said, so a test can compare the order of announcements
 * as a plain list. Time moves when a test calls world.Frames, by 0.02 s a frame unless another
 * step is passed. PlayData::instance() is shared state: tests set the level there before
 * StartNewGame, and note counters such as gamesPlayed beforehand when they compare differences.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/GameManager.h"
#include "support/LevelTestWorld.h"

namespace {

// Builds the manager and runs its first frame before the test body begins, so a test starts at the
// wait for a new game with two words already in said. Clear said before checking later
// announcements.
class GameManagerTest : public ::testing::Test {
 protected:
  GameManagerTest() {
    manager = world.engine.CreateObject("GameManager")->AddComponent<GameManager>();
    // The listeners are attached before the first frame, because stageReload and waitForNewGame
    // are already announced during it and would otherwise be missed.
    manager->onStageReload.Add([this] { said.push_back("stageReload"); });
    manager->onWaitForNewGame.Add([this] { said.push_back("waitForNewGame"); });
    manager->onLevelReadyToStart.Add([this] { said.push_back("levelReady"); });
    manager->onLevelPassed.Add([this] { said.push_back("levelPassed"); });
    manager->onGameOver.Add([this] { said.push_back("gameOver"); });
    manager->onSecondChanceStart.Add([this] { said.push_back("secondChance"); });
    world.Frames(1);  // Start: date bookkeeping and the first Reset
  }

  // Lists the uploads begun so far, finished or not, in the order they were requested.
  std::vector<std::string> UploadKeys() const {
    std::vector<std::string> keys;
    for (const auto& u : world.cloud->uploads()) keys.push_back(u.key);
    return keys;
  }

  LevelTestWorld world;
  GameManager* manager = nullptr;
  std::vector<std::string> said;
};

using V = std::vector<std::string>;

TEST_F(GameManagerTest, StartAnnouncesStageReloadThenTheWaitAndBookkeepsTheDate) {
  EXPECT_EQ(said, (V{"stageReload", "waitForNewGame"}));
  EXPECT_EQ(PlayData::instance()->consecutiveDays, 1);
  EXPECT_NE(PlayData::instance()->lastPlayedDateTicks, 0);
}

TEST_F(GameManagerTest, NewGameStartsTheLevelOfThePlayRecordAndTicksItWhileUndecided) {
  PlayData::instance()->currentLevel = 7;
  // A score left over from before the start, so that the zero expected below proves StartNewGame
  // resets it.
  world.session.IncreaseScore(40);
  said.clear();
  manager->StartNewGame();
  EXPECT_EQ(said, V{"levelReady"});
  EXPECT_EQ(world.level.levelNumber(), 7);
  EXPECT_EQ(world.session.GetScore(), 0);
  EXPECT_TRUE(manager->playerAlive());
  // 50 frames of 0.02 s make the one second expected in timeInLevel.
  world.Frames(50);
  EXPECT_NEAR(world.level.timeInLevel, 1.0f, 1e-3);
  EXPECT_NEAR(world.level.minNumberOfEnemies, 1.04f, 1e-3);
}

TEST_F(GameManagerTest, LevelPassedRunsItsStepsInOrder) {
  PlayData::instance()->currentLevel = 7;
  manager->StartNewGame();
  world.session.IncreaseScore(120);
  world.session.loadedCharacterId = "3";
  world.session.loadedThemeId = "2";
  world.level.availableTrialPetId = "4";
  // Noted here because the checks are on differences: a win commits once before its announcement
  // and leaves gamesPlayed alone.
  int commitsBefore = world.store->commitCount();
  int gamesBefore = PlayData::instance()->gamesPlayed;

  bool checked = false;
  // This listener runs inside OnAllEnemiesKilled and captures locals by reference, so it must not
  // be triggered after the test body ends.
  manager->onLevelPassed.Add([&] {
    // Everything before the announcement has happened; the trial reset has not.
    EXPECT_EQ(world.level.GetLevelResult(), LevelResult::Won);
    EXPECT_EQ(PlayData::instance()->currentLevel, 8);
    EXPECT_EQ(PlayData::instance()->currentLevelAttempts, 0);
    // A failing ASSERT leaves just this lambda, not the test. checked then stays false, and the
    // check after the call fails too.
    ASSERT_TRUE(PlayData::instance()->highScore);
    EXPECT_EQ(PlayData::instance()->highScore->score, 120);
    EXPECT_EQ(PlayData::instance()->highScore->charId, "3");
    EXPECT_EQ(PlayData::instance()->highScore->themeId, "2");
    EXPECT_EQ(world.store->commitCount(), commitsBefore + 1);
    // The first upload is already under way when the win is announced; the other records wait for
    // it to complete.
    EXPECT_EQ(UploadKeys(), V{"PlayData"});
    EXPECT_EQ(world.level.availableTrialPetId, "4");
    checked = true;
  });
  manager->OnAllEnemiesKilled();
  EXPECT_TRUE(checked);
  EXPECT_FALSE(world.level.availableTrialPetId);
  EXPECT_EQ(PlayData::instance()->gamesPlayed, gamesBefore);
  // A win keeps the session running and the player alive, whereas after a loss runningSession() is
  // null.
  EXPECT_EQ(manager->runningSession(), &world.session);
  EXPECT_TRUE(manager->playerAlive());

  // A decided level is not ticked.
  float t = world.level.timeInLevel;
  world.Frames(10);
  EXPECT_EQ(world.level.timeInLevel, t);

  // The next game starts the next level from a zero score.
  manager->StartNewGame();
  EXPECT_EQ(world.level.levelNumber(), 8);
  EXPECT_EQ(world.session.GetScore(), 0);
}

TEST_F(GameManagerTest, TwoLossesInARowOfferATrialPetOnlyAfterTheSecond) {
  // Pet 3 is unlocked so that it can be offered. The check at the end accepts 1 or 3, as the
  // choice between them is not fixed.
  PetProfile::instance()->MakePetUnlocked("3");
  PlayData::instance()->currentLevel = 7;
  int games = PlayData::instance()->gamesPlayed;

  manager->StartNewGame();
  manager->OnPlayerDied();
  EXPECT_EQ(world.level.GetLevelResult(), LevelResult::Lost);
  EXPECT_EQ(PlayData::instance()->currentLevelAttempts, 1);
  EXPECT_EQ(PlayData::instance()->gamesPlayed, games + 1);
  EXPECT_FALSE(world.level.availableTrialPetId);
  EXPECT_EQ(manager->runningSession(), nullptr);
  EXPECT_FALSE(manager->playerAlive());
  // Three seconds, enough for the first loss to play out its pause and game over before the next
  // game starts.
  world.Frames(150);

  manager->StartNewGame();
  manager->OnPlayerDied();
  EXPECT_EQ(PlayData::instance()->currentLevelAttempts, 2);
  EXPECT_EQ(PlayData::instance()->gamesPlayed, games + 2);
  ASSERT_TRUE(world.level.availableTrialPetId);
  EXPECT_TRUE(*world.level.availableTrialPetId == "1" || *world.level.availableTrialPetId == "3");
  EXPECT_EQ(PlayData::instance()->currentLevel, 7);
}

TEST_F(GameManagerTest, LossTimelinePausesEnemiesAndAnnouncesGameOverAfterOneSecond) {
  manager->StartNewGame();
  said.clear();
  manager->OnPlayerDied();
  EXPECT_TRUE(world.session.enemyPaused);
  EXPECT_TRUE(said.empty());
  float t = world.level.timeInLevel;

  // Frames of 1/64 s (exact in binary): game over in the frame that reaches 1 s, enemies move
  // again in the one that reaches 2 s.
  const float dt = 1.0f / 64.0f;
  // 63 frames reach 63/64 s, just short of the game over; the single frame after them makes
  // exactly 1 s. The second pair of steps does the same around 2 s.
  world.Frames(63, dt);
  EXPECT_TRUE(said.empty());
  world.Frames(1, dt);
  EXPECT_EQ(said, V{"gameOver"});
  EXPECT_TRUE(world.session.enemyPaused);
  world.Frames(63, dt);
  EXPECT_TRUE(world.session.enemyPaused);
  world.Frames(1, dt);
  EXPECT_FALSE(world.session.enemyPaused);
  EXPECT_EQ(said, V{"gameOver"});
  // The level stood still all along.
  EXPECT_EQ(world.level.timeInLevel, t);
}

TEST_F(GameManagerTest, AZeroPauseStopsEnemiesForOneFrameAtMost) {
  LevelTestWorld* w = &world;
  auto gp = std::make_shared<Gameplay>(Gameplay::FromJsonText(R"({"enemyPauseTimeOnPlayerDied": 0})", "test"));
  Gameplay::Choose(gp);
  manager->StartNewGame();
  said.clear();
  manager->OnPlayerDied();
  // With a pause time of 0 the enemies are released in the first frame after the death, while the
  // game over keeps its own one-second delay.
  w->Frames(1);
  EXPECT_FALSE(world.session.enemyPaused);
  w->Frames(60);
  EXPECT_EQ(said, V{"gameOver"});
}

// The first decision stands: once the level is lost, killing the last enemies neither turns it
// into a win nor announces one.
TEST_F(GameManagerTest, AKillAfterTheDeathLeavesTheLevelLost) {
  manager->StartNewGame();
  manager->OnPlayerDied();
  said.clear();
  manager->OnAllEnemiesKilled();
  EXPECT_EQ(world.level.GetLevelResult(), LevelResult::Lost);
  EXPECT_TRUE(said.empty());
}

TEST_F(GameManagerTest, SecondChanceContinuesTheSameLevel) {
  manager->StartNewGame();
  // Half a second of play, six kills and a score of 33 give the second chance something to
  // preserve; a new game would reset the score.
  world.Frames(25);
  world.level.SetSmallEnemiesKilledCount(6);
  world.session.IncreaseScore(33);
  float t = world.level.timeInLevel;
  manager->OnPlayerDied();
  // 1.2 s after the death the game over has been announced but the enemy pause has not yet run
  // out, so the second chance begins in the middle of the loss timeline.
  world.Frames(60);
  said.clear();
  manager->StartSecondChance();
  EXPECT_EQ(said, V{"secondChance"});
  EXPECT_FALSE(world.session.IsSecondChanceAvailable());
  EXPECT_EQ(world.level.GetLevelResult(), LevelResult::Unknown);
  EXPECT_EQ(world.level.smallEnemiesKilledCount(), 6);
  EXPECT_EQ(world.session.GetScore(), 33);
  EXPECT_EQ(world.level.timeInLevel, t);
  EXPECT_TRUE(manager->playerAlive());
  world.Frames(10);
  EXPECT_GT(world.level.timeInLevel, t);
}

TEST_F(GameManagerTest, UploadsRunOneAfterAnotherInTheFixedOrder) {
  engine::LogCapture log;
  manager->StartNewGame();
  manager->OnAllEnemiesKilled();
  const V order = {"PlayData", "Settings", "Income", "Themes", "Characters", "Pets", "Weapons"};
  // On pass i the uploads must be the first i + 1 names of the order: on pass 2 these are
  // PlayData, Settings and Income. Completing one and running a frame lets the next begin.
  for (size_t i = 0; i < order.size(); ++i) {
    // Only one upload is under way at a time.
    ASSERT_EQ(world.cloud->pendingCount(), 1u) << i;
    EXPECT_EQ(UploadKeys(), V(order.begin(), order.begin() + static_cast<long>(i) + 1));
    world.cloud->CompleteNext();
    world.Frames(1);
  }
  EXPECT_EQ(world.cloud->pendingCount(), 0u);
  EXPECT_TRUE(log.Contains("Saving all"));
  EXPECT_TRUE(log.Contains("Save completed"));
}

TEST_F(GameManagerTest, AFailedUploadEndsTheRunAndIsLogged) {
  engine::LogCapture log;
  manager->StartNewGame();
  manager->OnPlayerDied();
  world.cloud->CompleteNext();
  world.Frames(1);
  world.cloud->CompleteNext();
  world.Frames(1);
  ASSERT_EQ(UploadKeys(), (V{"PlayData", "Settings", "Income"}));
  // Two uploads have succeeded and the third, Income, fails. Themes and the records after it must
  // then not be started.
  world.cloud->FailNext("network down");
  // A successful upload needs one frame to start its successor, so three frames leave ample time
  // for a wrong fourth one to show.
  world.Frames(3);
  EXPECT_EQ(UploadKeys().size(), 3u);
  EXPECT_EQ(world.cloud->pendingCount(), 0u);
  EXPECT_FALSE(log.Contains("Save completed"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "network down"));
  // The local save did not depend on the uploads.
  EXPECT_EQ(PlayData::instance()->currentLevelAttempts, 1);
}

// The manager is destroyed while the first upload is pending, so the remaining six must start
// without it.
TEST_F(GameManagerTest, UploadsOutliveADestroyedLoop) {
  manager->StartNewGame();
  manager->OnAllEnemiesKilled();
  engine::Destroy(manager->gameObject());
  world.Frames(1);
  for (int i = 0; i < 7; ++i) {
    world.cloud->CompleteNext();
    world.Frames(1);
  }
  EXPECT_EQ(world.cloud->uploads().size(), 7u);
}

}  // namespace
