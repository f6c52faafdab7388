#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Screens/FrontEndServices.h"
#include "Tools/AdsManager.h"
#include "Tools/ResourceLoader.h"
#include "UserData/PlayData.h"
#include "UserData/UnlockChecks.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/sdk/DesktopSdk.h"
#include "engine/sdk/PublishingSdk.h"
#include "engine/storage/MemoryPrefStore.h"

namespace {

/// Records what the game asks of the SDK and answers only when the test says so.
class RecordingSdk : public engine::PublishingSdk {
 public:
  // One rewarded-ad request. The callback is stored and not run, so a test can answer it later or
  // not at all.
  struct Show {
    std::function<void()> onReward;
    bool mainThread;
    std::string key;
  };
  void EnterAdScene(const std::string& sceneKey) override { scenes.push_back(sceneKey); }
  void ShowRewardedAd(std::function<void()> onReward, bool mainThread, const std::string& key) override {
    shows.push_back({std::move(onReward), mainThread, key});
  }
  void SendEvent(const std::string& eventName, const engine::EventProperties& properties) override {
    events.push_back(eventName);
    propertyCounts.push_back(properties.size());
  }

  std::vector<std::string> scenes;
  std::vector<Show> shows;
  std::vector<std::string> events;
  // Runs parallel to events: entry i is the number of properties sent with event i.
  std::vector<size_t> propertyCounts;
};

class AdsManagerTest : public ::testing::Test {
 protected:
  // PlayData is loaded from the new in-memory store before the manager exists, so adsNumber starts
  // at 0 in each test.
  void SetUp() override {
    engine::Log::SetStderrEnabled(false);
    PlayData::Load();
    ads = engine.CreateObject("AdsManager")->AddComponent<AdsManager>();
  }
  // Work still queued for the main thread runs here, while the engine, the manager pointer and the
  // fakes are still members of a living fixture; they are destroyed only after TearDown returns.
  void TearDown() override {
    engine::MainThread::RunPending();
    engine::Log::SetStderrEnabled(true);
  }
  int adsNumber() const { return PlayData::instance()->adsNumber; }

  std::shared_ptr<engine::MemoryPrefStore> store = std::make_shared<engine::MemoryPrefStore>();
  // The order of these members matters. They are destroyed in reverse, so the engine and its
  // components go first, while the fake store, clock and SDK are still installed.
  engine::ScopedPrefStore scopedStore{store};
  engine::FakeClock clock;
  engine::ScopedClock scopedClock{&clock};
  std::shared_ptr<RecordingSdk> sdk = std::make_shared<RecordingSdk>();
  engine::ScopedPublishingSdk scopedSdk{sdk};
  engine::Engine engine;
  AdsManager* ads = nullptr;
};

}  // namespace

TEST_F(AdsManagerTest, OneSlotTheRewardPendingWhenACallbackArrivesRuns) {
  ASSERT_EQ(AdsManager::Instance(), ads);
  std::vector<std::string> rewards;
  ads->PlayRewardVideo([&] { rewards.push_back("first"); }, "AD_2Diamond");
  ads->PlayRewardVideo([&] { rewards.push_back("second"); }, "AD_2XGift");
  ASSERT_EQ(sdk->shows.size(), 2u);
  EXPECT_TRUE(sdk->shows[0].mainThread);
  EXPECT_EQ(sdk->shows[0].key, "AD_2Diamond");
  EXPECT_EQ(sdk->shows[1].key, "AD_2XGift");
  EXPECT_TRUE(rewards.empty()) << "nothing is granted before the SDK answers";
  EXPECT_EQ(adsNumber(), 0);

  // The older ad's answer runs whatever is pending now: the second reward; the first is lost.
  engine::LogCapture log;
  sdk->shows[0].onReward();
  EXPECT_EQ(rewards, std::vector<std::string>{"second"});
  EXPECT_EQ(adsNumber(), 1);
  EXPECT_FALSE(ads->AdCompleteReward);
  // The key also belongs to the latest request. Although the first ad answered, the log line below
  // names AD_2XGift.
  EXPECT_EQ(ads->sceneKey, "AD_2XGift");
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_EQ(log.lines()[0].text, "Ads back");
  EXPECT_EQ(log.lines()[1].text, "Ads filling point:AD_2XGift");

  // A callback with nothing pending: logged and counted, no reward.
  log.Clear();
  sdk->shows[1].onReward();
  EXPECT_EQ(rewards.size(), 1u);
  EXPECT_EQ(adsNumber(), 2);
  EXPECT_TRUE(log.Contains("Ads back"));

  // Counted in memory only: the play record's next save stores it.
  PlayData::Load();
  EXPECT_EQ(adsNumber(), 0);
}

TEST_F(AdsManagerTest, ARewardThatAsksForAnotherAdKeepsThatRequest) {
  int second = 0;
  // The inner request is made while the outer reward is running. The manager has to empty its slot
  // before it calls the reward; clearing it afterwards would wipe the new request and leave second
  // at 0.
  ads->PlayRewardVideo([&] { ads->PlayRewardVideo([&] { ++second; }, "AD_Up_Fire"); }, "AD_Up_Speed");
  sdk->shows[0].onReward();
  ASSERT_EQ(sdk->shows.size(), 2u);
  EXPECT_TRUE(ads->AdCompleteReward);
  sdk->shows[1].onReward();
  EXPECT_EQ(second, 1);
  EXPECT_EQ(adsNumber(), 2);
}

TEST_F(AdsManagerTest, EventsAndAdScenesGoToTheSdkWithTheirLogLines) {
  engine::LogCapture log;
  ads->SendEvent("AD_2Diamond");
  // An empty name is passed on and logged like any other, not filtered out.
  ads->SendEvent("");
  ads->OnEnterAdsScene("Shop");
  EXPECT_EQ(sdk->events, (std::vector<std::string>{"AD_2Diamond", ""}));
  EXPECT_EQ(sdk->propertyCounts, (std::vector<size_t>{0, 0}));
  EXPECT_EQ(sdk->scenes, std::vector<std::string>{"Shop"});
  std::vector<std::string> lines;
  for (const auto& l : log.lines()) lines.push_back(l.text);
  EXPECT_EQ(lines, (std::vector<std::string>{"Send filling point event:AD_2Diamond",
                                             "Send filling point event:", "Ads scene enter filling point:Shop"}));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0);
}

TEST_F(AdsManagerTest, PetUnlockEventsAreSentThroughTheManagerWhileItLives) {
  ASSERT_TRUE(UnlockChecks::eventSender);
  // UnlockChecks has no direct link to the manager here; it sends through this static hook, which
  // is set while the manager lives.
  UnlockChecks::eventSender("PopUp_Monkey_Unlock");
  EXPECT_EQ(sdk->events, std::vector<std::string>{"PopUp_Monkey_Unlock"});

  engine::Destroy(ads->gameObject());
  // The tick lets the destruction finish. Afterwards both the instance and the hook must be empty,
  // since a hook left behind would lead to a destroyed manager.
  engine.Tick(0.02f);
  EXPECT_EQ(AdsManager::Instance(), nullptr);
  EXPECT_FALSE(UnlockChecks::eventSender);
}

TEST_F(AdsManagerTest, AnAnswerAfterTheManagerIsGoneRewardsNobody) {
  int rewards = 0;
  ads->PlayRewardVideo([&] { ++rewards; }, "Lose_Alive_Button");
  engine::Destroy(ads->gameObject());
  engine.Tick(0.02f);
  // The SDK still holds this callback although the manager is destroyed. The call must do nothing:
  // no reward runs and no ad is counted.
  sdk->shows[0].onReward();
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(adsNumber(), 0);
}

TEST_F(AdsManagerTest, SurvivesSceneLoadsAndTheSceneMakesNoSecondOne) {
  ResourceLoader::SetAssetRoot(SPLITFIRE_ASSET_DIR);
  int built = 0;
  engine.RegisterScene(3, "Game", [&](engine::Engine& e) {
    ++built;
    // Runs on both loads, while the manager from SetUp already exists, so it has to leave that one
    // in place.
    FrontEndServices::Build(e);
  });
  engine.LoadSceneImmediate(3);
  engine.LoadSceneImmediate(3);
  EXPECT_EQ(built, 2);
  EXPECT_EQ(AdsManager::Instance(), ads);
  int managers = 0;
  // Instance() would return one manager even if a duplicate existed, so the root objects are
  // counted as well.
  for (engine::GameObject* go : engine.RootObjects())
    if (go->GetComponent<AdsManager>()) ++managers;
  EXPECT_EQ(managers, 1);
}

/// With the desktop stand-in: a declined ad never calls back, a granted one once, later.
TEST_F(AdsManagerTest, DesktopStandInDeclinesOrGrants) {
  // The process id keeps test runs at the same time out of each other's directory, and the removal
  // clears leftovers that would otherwise put an older event on the first line.
  const auto dir = std::filesystem::temp_directory_path() / ("splitfire-ads-manager-test-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  engine::DesktopSdkOptions options;
  options.policy = engine::RewardPolicy::Decline;
  options.analyticsFile = dir / "analytics.jsonl";
  auto desktop = std::make_shared<engine::DesktopSdk>(options);
  // Takes the place of the fixture's recorder for this test, so sdk->shows stays unused here.
  engine::ScopedPublishingSdk scoped{desktop};

  int rewards = 0;
  ads->SendEvent("Lose_Alive_Button");
  ads->PlayRewardVideo([&] { ++rewards; }, "Lose_Alive_Button");
  engine.RunFrames(100, 0.02f);
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(adsNumber(), 0);
  EXPECT_TRUE(ads->AdCompleteReward) << "the request stays pending";

  desktop->SetPolicy(engine::RewardPolicy::GrantAfterFrames, 3);
  // This request replaces the declined one in the single slot, so the grant brings rewards to 1
  // and not 2. The answer is due after 3 frames; the 10 run below leave room for it and would show
  // a second call.
  ads->PlayRewardVideo([&] { ++rewards; }, "AD_2Diamond");
  EXPECT_EQ(rewards, 0);
  engine.RunFrames(10, 0.02f);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(adsNumber(), 1);

  std::ifstream in(options.analyticsFile);
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  // The event was sent before any ad was asked for, so it is the first line of the file. Without
  // properties it is written with an empty object.
  EXPECT_NE(line.find(R"("event":"Lose_Alive_Button","properties":{})"), std::string::npos) << line;
  std::filesystem::remove_all(dir);
}
