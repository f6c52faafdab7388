#include "Tools/AdsManager.h"

#include <utility>

#include "Common/SaturatingCast.h"
#include "UserData/PlayData.h"
#include "UserData/UnlockChecks.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/sdk/PublishingSdk.h"

void AdsManager::Awake() {
  // No test for an earlier instance: the one created last is the access point.
  s_instance.Reset(this);
  engine::Engine::Current().DontDestroyOnLoad(gameObject());
  UnlockChecks::eventSender = [](const std::string& eventName) {
    if (AdsManager* ads = Instance()) {
      ads->SendEvent(eventName);
    } else {
      engine::Log::Warning("No AdsManager: event dropped: " + eventName);
    }
  };
}

void AdsManager::OnDestroy() {
  if (s_instance.Get() != this) return;
  s_instance.Reset();
  // Without an access point the unlock events are dropped, as before there was one.
  UnlockChecks::eventSender = nullptr;
}

void AdsManager::OnEnterAdsScene(const std::string& key) {
  engine::PublishingSdk::Current().EnterAdScene(key);
  engine::Log::Info("Ads scene enter filling point:" + key);
}

void AdsManager::SendEvent(const std::string& eventName) {
  engine::PublishingSdk::Current().SendEvent(eventName, engine::EventProperties{});
  engine::Log::Info("Send filling point event:" + eventName);
}

void AdsManager::PlayRewardVideo(std::function<void()> _adCompleteReward, const std::string& key) {
  AdCompleteReward = std::move(_adCompleteReward);
  sceneKey = key;
  // Held weakly: an answer that arrives after this manager is gone has nobody to reward.
  engine::Ref<AdsManager> self = this;
  engine::PublishingSdk::Current().ShowRewardedAd(
      [self] {
        if (self) self->ShowAdBack();
      },
      true, sceneKey);
}

void AdsManager::ShowAdBack() {
  engine::Log::Info("Ads back");
  engine::Log::Info("Ads filling point:" + sceneKey);
  // Saved with the play record's next save, by whoever saves it.
  if (PlayData* playData = PlayData::instance()) {
    SaturatingCast::Increment(playData->adsNumber);
  } else {
    engine::Log::Warning("No play record: the earned reward is not counted");
  }
  // Taken out of the slot before it runs, so a reward that asks for another ad keeps that request.
  std::function<void()> reward = std::move(AdCompleteReward);
  AdCompleteReward = nullptr;
  if (reward) reward();
}
