#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

/// The game's single door to the publishing SDK: analytics events, ad-scene entries and
/// rewarded ads. It keeps the reward of the last request (one slot: a newer request replaces an
/// unanswered one) and runs it only when the SDK reports the reward as earned, counting each
/// earned reward in the play record. It never starts or configures the SDK.
class AdsManager : public engine::Component {
 public:
  /// The reward of the pending request; empty when nothing is pending.
  std::function<void()> AdCompleteReward;
  /// Scene key of the last request; kept after its reward ran.
  std::string sceneKey;

  /// The process-wide access point: the last manager created, or nullptr when there is none.
  static AdsManager* Instance() { return s_instance.Get(); }

  /// Registers the instance, keeps its object across scene loads and becomes the sender of
  /// the pet-unlock events.
  void Awake() override;
  void OnDestroy() override;

  /// The player has reached a place where a rewarded ad is offered.
  void OnEnterAdsScene(const std::string& sceneKey);
  /// An analytics event without properties.
  void SendEvent(const std::string& eventName);
  /// Stores `_adCompleteReward` as the pending reward (replacing any other) and asks the SDK
  /// for a rewarded ad for `sceneKey`, called back on the main thread. No ad: no callback.
  void PlayRewardVideo(std::function<void()> _adCompleteReward, const std::string& sceneKey);
  /// The SDK's callback for an earned reward: counts it and runs the pending reward.
  void ShowAdBack();

 private:
  static inline engine::Ref<AdsManager> s_instance;
};
