// The first-time guide in the game scene as the app runs it, the self-playing pilot pressing what
// a player would: it shows over the settled menu only while the first fire-rate level is
// affordable, lets nothing but its own spot be tapped, and is gone for good once done.
#include <gtest/gtest.h>

#include "Game/GameManager.h"
#include "Screens/ScreenKit.h"
#include "UserData/PlayData.h"
#include "UserData/WeaponProfile.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "support/GameSceneRun.h"

namespace {

bool Shown(engine::Engine& engine, const char* name) { return engine.Find(name) != nullptr; }

TEST(GuideScreenTest, ShowsOverTheMenuWhileTheFirstUpgradeIsAffordableAndOnlyItsSpotCanBeTapped) {
  struct Case {
    const char* name;
    int64_t gems;
    /// The guide recorded as done before it could show (a fire-rate level bought another way).
    bool doneFirst;
    bool shows;
  };
  const Case cases[] = {
      {"a first launch", 1, false, true}, {"no gems", 0, false, false}, {"done first", 1, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    player_test::GameSceneRun run(5, /*guideDone=*/false);
    PlayData& play = *PlayData::instance();
    play.SetGemBalance(c.gems);
    if (c.doneFirst) play.guide = 1;
    const bool shown = run.RunUntil([&] { return Shown(run.engine, "GuidePanel"); }, 60 * 5);
    EXPECT_EQ(shown, c.shows);
    if (!c.shows) {
      // The menu's play button was free: the pilot started a game.
      EXPECT_NE(run.loop->runningSession(), nullptr);
      EXPECT_EQ(play.guide, c.doneFirst ? 1 : 0);
      EXPECT_EQ(Shown(run.engine, "GuideCanvas"), !c.doneFirst);
      continue;
    }
    auto* playButton = run.engine.Find("PlayButton")->GetComponent<engine::Button>();
    auto* spot = run.engine.Find("UpgradeEntrySpot")->GetComponent<engine::Button>();
    EXPECT_FALSE(ScreenKit::Reachable(*playButton));
    EXPECT_TRUE(ScreenKit::Reachable(*spot));
    EXPECT_EQ(run.loop->runningSession(), nullptr);
    // Through the upgrades to the purchase, then nothing of the guide is left.
    ASSERT_TRUE(run.RunUntil([&] { return play.guide == 1; }, 60 * 10));
    EXPECT_EQ(WeaponProfile::instance()->fireRateLevel, 1);
    EXPECT_EQ(play.gemBalance(), 0);
    EXPECT_TRUE(run.RunUntil([&] { return !Shown(run.engine, "GuideCanvas"); }, 5));
  }
}

}  // namespace
