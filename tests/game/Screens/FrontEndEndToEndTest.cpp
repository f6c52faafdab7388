// The whole game headless as --autoplay runs it: launch to the menu, play, die, revive, die again,
// the results, the claim and back to the menu; the wallet and the play record hold what was earned.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Game/GameManager.h"
#include "Player/PlayerHealth.h"
#include "UI/Gems/LevelGemBar.h"
#include "UserData/PlayData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/sdk/PublishingSdk.h"
#include "support/GameSceneRun.h"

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

}  // namespace
