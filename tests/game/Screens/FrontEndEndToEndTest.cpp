// The whole game headless as --autoplay runs it: launch to the menu, play, die, revive, die again,
// the results, the claim and back to the menu; the wallet and the play record hold what was earned.
// And a long run from a first launch, which goes through the guide and then every screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game/GameManager.h"
#include "Player/PlayerHealth.h"
#include "Screens/Staging/ScreenTable.h"
#include "UI/Gems/LevelGemBar.h"
#include "UI/OfflineIncomeController.h"
#include "UserData/GameSettings.h"
#include "UserData/PlayData.h"
#include "UserData/WeaponProfile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/sdk/DesktopSdk.h"
#include "engine/sdk/PublishingSdk.h"
#include "support/GameSceneRun.h"
#include "support/TempFolder.h"

namespace {

/// Every rewarded ad is watched to its end at once.
class GrantingSdk : public engine::PublishingSdk {
 public:
  void EnterAdScene(const std::string&) override {}
  void ShowRewardedAd(std::function<void()> onReward, bool, const std::string&) override { onReward(); }
  void SendEvent(const std::string&, const engine::EventProperties&) override {}
};

bool ActiveNamed(engine::Engine& engine, const char* name) {
  engine::GameObject* go = engine.Find(name);
  return go && go->activeInHierarchy();
}

TEST(FrontEndEndToEnd, MenuPlayDieReviveDieResultsClaimMenu) {
  engine::ScopedPublishingSdk sdk(std::make_shared<GrantingSdk>());
  engine::LogCapture log;
  player_test::GameSceneRun run(7);
  PlayData& play = *PlayData::instance();
  const int64_t walletBefore = play.gemBalance();
  const int gamesBefore = play.gamesPlayed;
  const int adsBefore = play.adsNumber;

  // The menu's play button starts the game.
  ASSERT_TRUE(run.RunUntil([&] { return run.loop->runningSession() != nullptr; }, 60 * 5));
  ASSERT_TRUE(run.RunUntil([&] { return ActiveNamed(run.engine, "LevelInfoPanel"); }, 60 * 3));
  run.RunUntil([] { return false; }, 60 * 3);
  auto* health = run.engine.Find("Player")->GetComponent<PlayerHealth>();

  // First death: the revive offer, taken by ad; the level goes on.
  health->Die();
  ASSERT_TRUE(run.RunUntil([&] { return ActiveNamed(run.engine, "ResurrectPanel"); }, 60 * 3));
  ASSERT_TRUE(run.RunUntil([&] { return run.loop->playerAlive(); }, 60 * 6));
  ASSERT_TRUE(run.RunUntil([&] { return ActiveNamed(run.engine, "LevelInfoPanel"); }, 60 * 3));
  run.RunUntil([] { return false; }, 60 * 3);

  // Second death: straight to the results.
  health->Die();
  ASSERT_TRUE(run.RunUntil([&] { return ActiveNamed(run.engine, "GameOverPanel"); }, 60 * 3));
  EXPECT_FALSE(ActiveNamed(run.engine, "ResurrectPanel"));
  // Claimed (doubled by ad when there are gems), flown into the wallet, and the menu is back.
  ASSERT_TRUE(run.RunUntil([&] { return ActiveNamed(run.engine, "RestartGamePanel"); }, 60 * 20));
  // The level's gems, gems still flying at the death included (the counter keeps them until the
  // next level starts).
  const int64_t gems = LevelGemBar::instance()->GetGemNumber();
  const bool doubled = log.Contains("Autoplay presses DoubleEarnButton");
  EXPECT_EQ(doubled, gems > 0);
  EXPECT_EQ(play.gemBalance(), walletBefore + (doubled ? 2 * gems : gems));
  EXPECT_EQ(play.gamesPlayed, gamesBefore + 2);
  EXPECT_EQ(play.currentLevelAttempts, 2);
  EXPECT_EQ(play.adsNumber, adsBefore + (doubled ? 2 : 1));
  EXPECT_TRUE(log.Contains("Autoplay presses EntryButton"));
  EXPECT_FALSE(ActiveNamed(run.engine, "GameOverPanel"));
}

TEST(FrontEndEndToEnd, AutoplayFromAFirstLaunchVisitsEveryScreenAndEarns) {
  // Ads as the headless app has them, earned after a second and a half: longer than the pilot
  // looks at a screen before a tap.
  storage_test::TempFolder folder;
  engine::DesktopSdkOptions ads = *engine::ParseRewardPolicy("grant:90");
  ads.analyticsFile = folder.File("analytics.jsonl");
  engine::ScopedPublishingSdk sdk(std::make_shared<engine::DesktopSdk>(ads));
  engine::LogCapture log;
  player_test::GameSceneRun run(3, /*guideDone=*/false);
  PlayData& play = *PlayData::instance();
  const GameSettings settings = *GameSettings::instance();
  std::vector<std::string> screens;
  for (const ScreenTable::Row& row : ScreenTable::Rows())
    if (row.piloted) screens.push_back(row.name);
  auto visited = [&](const std::string& screen) { return log.Contains("Autoplay visits the screen " + screen); };
  bool away = false;
  const bool all = run.RunUntil(
      [&] {
        // Three hours away after the first games: the menu offers the offline income.
        if (!away && play.gamesPlayed + play.currentLevel >= 4) {
          away = true;
          run.world.clock.AdvanceSeconds(3 * 3600);
          OfflineIncomeController::payoutCheckNeeded = true;
        }
        for (const std::string& screen : screens)
          if (!visited(screen)) return false;
        return true;
      },
      60 * 60 * 20);
  for (const std::string& screen : screens) EXPECT_TRUE(visited(screen)) << screen;
  ASSERT_TRUE(all);
  // The guide bought the first fire-rate level; the games were played, saved and paid.
  EXPECT_EQ(play.guide, 1);
  EXPECT_GE(WeaponProfile::instance()->fireRateLevel, 1);
  EXPECT_GT(play.currentLevel + play.gamesPlayed, 3);
  EXPECT_GT(play.enemyKilledTotal, 0);
  EXPECT_GT(play.adsNumber, 0);
  EXPECT_GT(play.gemBalance(), 1);
  // Looked at, not changed.
  EXPECT_EQ(GameSettings::instance()->soundFxOn, settings.soundFxOn);
  EXPECT_EQ(GameSettings::instance()->musicOn, settings.musicOn);
  EXPECT_EQ(GameSettings::instance()->vibrationOn, settings.vibrationOn);
  // No reward was thrown away by a tap while its ad played.
  EXPECT_FALSE(log.Contains("reward after the pop-up closed"));
  EXPECT_FALSE(log.Contains("is ignored"));
  for (const auto& line : log.lines())
    if (line.level != engine::LogLevel::Info) ADD_FAILURE() << line.text;
}

}  // namespace
