#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/sdk/CloudSaveFake.h"
#include "engine/sdk/DesktopSdk.h"

using namespace engine;

namespace {

// Seconds per tick. A quarter is exact in binary, so four ticks add up to exactly the one second
// that an ad lasts in these tests.
constexpr float kDt = 0.25f;

class DesktopSdkTest : public ::testing::Test {
 protected:
  DesktopSdkTest() {
    dir_ = std::filesystem::temp_directory_path() /
           ("splitfire-sdk-" + std::to_string(getpid()) + "-" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Removes what an earlier run with the same process id may have left; events are appended, so
    // old lines would spoil the counts.
    std::filesystem::remove_all(dir_);
    Log::SetStderrEnabled(false);
  }
  ~DesktopSdkTest() override {
    std::filesystem::remove_all(dir_);
    Log::SetStderrEnabled(true);
  }

  // The frame count matters only to GrantAfterFrames and the ad's length only to Overlay. The
  // folder for the analytics file isn't created here: the event tests rely on the SDK to make it.
  DesktopSdkOptions Options(RewardPolicy policy, int frames = 3) {
    DesktopSdkOptions o;
    o.policy = policy;
    o.grantAfterFrames = frames;
    o.adSeconds = 1.0f;
    o.analyticsFile = dir_ / "analytics.jsonl";
    return o;
  }

  // Returns an empty list if nothing has been written yet.
  std::vector<std::string> Lines() {
    std::ifstream in(dir_ / "analytics.jsonl");
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
  }

  // A fixture member, so it outlives the SDK objects that the tests create on their own stack.
  Engine engine;
  std::filesystem::path dir_;
};

}  // namespace

TEST_F(DesktopSdkTest, GrantsOnceAfterItsFramesAndNeverInsideTheRequest) {
  DesktopSdk sdk(Options(RewardPolicy::GrantAfterFrames, 3));
  int rewards = 0;
  sdk.ShowRewardedAd([&] { ++rewards; }, true, "AD_2Diamond");
  EXPECT_EQ(rewards, 0);
  EXPECT_TRUE(sdk.adPending());
  EXPECT_EQ(sdk.pendingSceneKey(), "AD_2Diamond");
  // With a wait of 3 frames, two ticks give nothing and the third gives the reward. The ten ticks
  // after that show it isn't paid again.
  engine.RunFrames(2, kDt);
  EXPECT_EQ(rewards, 0);
  engine.Tick(kDt);
  EXPECT_EQ(rewards, 1);
  EXPECT_FALSE(sdk.adPending());
  engine.RunFrames(10, kDt);
  EXPECT_EQ(rewards, 1);

  // Zero frames still waits for the next frame.
  sdk.SetPolicy(RewardPolicy::GrantAfterFrames, 0);
  sdk.ShowRewardedAd([&] { ++rewards; }, true, "AD_2XGift");
  EXPECT_EQ(rewards, 1);
  engine.Tick(kDt);
  EXPECT_EQ(rewards, 2);
}

TEST_F(DesktopSdkTest, OneRewardSlotANewerRequestReplacesTheUnansweredOne) {
  DesktopSdk sdk(Options(RewardPolicy::GrantAfterFrames, 2));
  std::vector<std::string> rewarded;
  sdk.ShowRewardedAd([&] { rewarded.push_back("first"); }, true, "Lose_Alive_Button");
  engine.Tick(kDt);
  // The first request has waited one of its two frames when this one takes the slot. Its callback
  // is dropped, not queued, so only "second" is ever rewarded.
  sdk.ShowRewardedAd([&] { rewarded.push_back("second"); }, true, "AD_Up_Speed");
  engine.RunFrames(10, kDt);
  EXPECT_EQ(rewarded, std::vector<std::string>{"second"});

  // A reward may ask for the next ad; that one is answered on its own later.
  sdk.ShowRewardedAd(
      [&] {
        rewarded.push_back("chain");
        // This request is made while the previous reward is still running. The slot has to be
        // emptied before the callback is called; emptying it afterwards would throw away the new
        // request. The new ad then waits its own two frames.
        sdk.ShowRewardedAd([&] { rewarded.push_back("after chain"); }, true, "AD_Up_Fire");
      },
      true, "AD_Up_Pet1");
  engine.RunFrames(2, kDt);
  EXPECT_EQ(rewarded.back(), "chain");
  EXPECT_TRUE(sdk.adPending());
  engine.RunFrames(2, kDt);
  EXPECT_EQ(rewarded.back(), "after chain");
}

TEST_F(DesktopSdkTest, DeclineAndNeverAnswerGiveNoCallback) {
  DesktopSdk sdk(Options(RewardPolicy::Decline));
  int rewards = 0;
  sdk.ShowRewardedAd([&] { ++rewards; }, true, "AD_ReSigning");
  // A declined request never takes the slot, whereas NeverAnswer below keeps it taken for good, as
  // an ad that hangs would.
  EXPECT_FALSE(sdk.adPending());
  engine.RunFrames(100, kDt);
  EXPECT_EQ(rewards, 0);

  sdk.SetPolicy(RewardPolicy::NeverAnswer);
  sdk.ShowRewardedAd([&] { ++rewards; }, true, "AD_ReSigning");
  engine.RunFrames(100, kDt);
  EXPECT_EQ(rewards, 0);
  EXPECT_TRUE(sdk.adPending());
  sdk.SetPolicy(RewardPolicy::GrantAfterFrames, 1);
  // Adding 10 rather than 1 tells the callbacks apart: a total of 11 would mean that the hung
  // request had been paid too.
  sdk.ShowRewardedAd([&] { rewards += 10; }, true, "AD_ReSigning");  // replaces the hung one
  engine.Tick(kDt);
  EXPECT_EQ(rewards, 10);
}

TEST_F(DesktopSdkTest, OverlayCountsDownInRealTimeAndClosingEarlyEarnsNothing) {
  DesktopSdk sdk(Options(RewardPolicy::Overlay));
  int rewards = 0;
  engine.SetTimeScale(0);  // the game is paused: the ad still plays
  sdk.ShowRewardedAd([&] { ++rewards; }, true, "HappyRewards_ADButton");
  EXPECT_FLOAT_EQ(sdk.adSecondsLeft(), 1.0f);
  engine.RunFrames(2, kDt);
  // Two ticks of 0.25 s take the ad from 1.0 to 0.5 s although game time stands still; counting
  // scaled time would leave it at 1.0.
  EXPECT_FLOAT_EQ(sdk.adSecondsLeft(), 0.5f);
  sdk.CloseAdEarly();
  EXPECT_FALSE(sdk.adPending());
  engine.RunFrames(10, kDt);
  EXPECT_EQ(rewards, 0);

  sdk.ShowRewardedAd([&] { ++rewards; }, true, "HappyRewards_ADButton");
  // Three ticks leave 0.25 s to go, so there is no reward yet. This second ad starts from the full
  // second, not from where the closed one stopped.
  engine.RunFrames(3, kDt);
  EXPECT_EQ(rewards, 0);
  engine.Tick(kDt);  // watched to the end
  EXPECT_EQ(rewards, 1);
  EXPECT_FALSE(sdk.adPending());
  EXPECT_FLOAT_EQ(sdk.adSecondsLeft(), 0.0f);
}

TEST_F(DesktopSdkTest, AFailingRewardIsLoggedAndTheFrameGoesOn) {
  DesktopSdk sdk(Options(RewardPolicy::GrantAfterFrames, 1));
  LogCapture log;
  sdk.ShowRewardedAd([] { throw std::runtime_error("reward broke"); }, true, "AD_2Diamond");
  engine.Tick(kDt);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "reward broke"));
  // The slot is free even though the callback threw, so a failed reward doesn't block the next ad.
  EXPECT_FALSE(sdk.adPending());
}

TEST_F(DesktopSdkTest, EventsAreAppendedAsValidJsonLines) {
  // A fixed clock makes the time stamp predictable, so the first line can be compared as a whole.
  FakeClock clock(DateTime::FromCivil(2026, 3, 4, 5, 6, 7));
  ScopedClock scoped(&clock);
  DesktopSdk sdk(Options(RewardPolicy::Decline));
  sdk.SendEvent("AD_2Diamond", {});
  sdk.SendEvent("Up_Speed", {{"level", "3"}, {"quote", "a \"b\"\n"}});
  // These two bytes aren't valid UTF-8, which the JSON library refuses to write by default. The
  // event still has to end up as a valid line.
  sdk.SendEvent(std::string("bad\xff\xfe utf8"), {});
  sdk.SendEvent("", {});

  std::vector<std::string> lines = Lines();
  // One line per event: the line break inside the "quote" property has to be escaped, or there
  // would be five. The event with an empty name is written as well.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], R"({"time":"2026-03-04T05:06:07.000","event":"AD_2Diamond","properties":{}})");
  for (const std::string& l : lines) {
    ASSERT_TRUE(nlohmann::json::accept(l)) << l;
  }
  nlohmann::json second = nlohmann::json::parse(lines[1]);
  EXPECT_EQ(second["properties"]["level"], "3");
  EXPECT_EQ(second["properties"]["quote"], "a \"b\"\n");
  EXPECT_EQ(nlohmann::json::parse(lines[3])["event"], "");

  // The stand-in keeps appending across instances (a later run adds to the same file).
  DesktopSdk again(Options(RewardPolicy::Decline));
  again.SendEvent("Shop", {});
  EXPECT_EQ(Lines().size(), 5u);
}

TEST_F(DesktopSdkTest, AnUnwritableAnalyticsFileIsLoggedNotFatal) {
  std::filesystem::create_directories(dir_);
  std::ofstream(dir_ / "file") << "x";
  DesktopSdkOptions o = Options(RewardPolicy::Decline);
  // No folder can be made under a regular file, so this path can't be opened whatever rights the
  // user has.
  o.analyticsFile = dir_ / "file" / "analytics.jsonl";  // its folder is a file
  DesktopSdk sdk(o);
  LogCapture log;
  sdk.SendEvent("Get_Diamond", {});
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Get_Diamond"));
}

TEST_F(DesktopSdkTest, FacadeDefaultsToNoAdsAndUploadsThroughTheCloudSave) {
  int rewards = 0;
  // Before any SDK is installed the facade still accepts calls, so callers need no null check; the
  // ad is simply never rewarded.
  PublishingSdk::Current().ShowRewardedAd([&] { ++rewards; }, true, "AD_2Diamond");
  PublishingSdk::Current().SendEvent("x", {});
  PublishingSdk::Current().EnterAdScene("Shop");
  engine.RunFrames(50, kDt);
  EXPECT_EQ(rewards, 0);

  auto cloud = std::make_shared<CloudSaveFake>();
  // Installed outside the inner block, so it is still the current cloud save when the facade
  // passes the upload on.
  ScopedCloudSave scopedCloud(cloud);
  auto sdk = std::make_shared<DesktopSdk>(Options(RewardPolicy::GrantAfterFrames, 1));
  {
    ScopedPublishingSdk scoped(sdk);
    PublishingSdk::Current().EnterAdScene("Shop");
    EXPECT_EQ(sdk->lastAdScene(), "Shop");
    Task<void> upload = PublishingSdk::Current().CloudUpload("Settings", R"({"soundFxOn":true})");
    ASSERT_EQ(cloud->uploads().size(), 1u);
    EXPECT_EQ(cloud->uploads()[0].key, "Settings");
    EXPECT_EQ(cloud->uploads()[0].text, R"({"soundFxOn":true})");
    EXPECT_FALSE(upload.IsCompleted());
    // The task handed out by the facade follows the fake's answer, with no tick in between.
    cloud->CompleteNext();
    EXPECT_TRUE(upload.IsCompletedSuccessfully());
  }
  // The scope has ended and the facade has let go of this SDK. The local pointer still owns it, so
  // the address can't have been reused and the comparison means something.
  EXPECT_NE(&PublishingSdk::Current(), sdk.get());
}

TEST(RewardPolicyTest, ParsesTheCommandLineForms) {
  EXPECT_EQ(ParseRewardPolicy("overlay")->policy, RewardPolicy::Overlay);
  EXPECT_EQ(ParseRewardPolicy("decline")->policy, RewardPolicy::Decline);
  EXPECT_EQ(ParseRewardPolicy("never")->policy, RewardPolicy::NeverAnswer);
  auto grant = ParseRewardPolicy("grant");
  EXPECT_EQ(grant->policy, RewardPolicy::GrantAfterFrames);
  // Without a number the wait is 30 frames; "grant:7" sets it to 7.
  EXPECT_EQ(grant->grantAfterFrames, 30);
  EXPECT_EQ(ParseRewardPolicy("grant:7")->grantAfterFrames, 7);
  // Parsing is strict: the case has to match, and a missing or negative count or trailing
  // characters give no value rather than a default.
  for (const char* bad : {"", "Grant", "grant:", "grant:-1", "grant:3x", "yes"})
    EXPECT_FALSE(ParseRewardPolicy(bad).has_value()) << bad;
}
