#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/sdk/PublishingSdk.h"
#include "engine/sdk/RewardedAdOverlay.h"

namespace engine {

/// How the desktop stand-in answers rewarded-ad requests.
enum class RewardPolicy {
  Overlay,           ///< a full-screen "Rewarded video" with a countdown and a close button
  GrantAfterFrames,  ///< the reward is earned after a number of frames (tests, headless runs)
  Decline,           ///< no ad is ever ready: no callback ever
  NeverAnswer,       ///< the ad starts and never ends: the request stays pending
};

struct DesktopSdkOptions {
  RewardPolicy policy = RewardPolicy::Overlay;
  int grantAfterFrames = 30;
  /// Length of the overlay's countdown, in real (unscaled) seconds.
  float adSeconds = 5.0f;
  /// Where analytics events go; empty: `<data folder>/analytics.jsonl`.
  std::filesystem::path analyticsFile;
  /// The overlay's face (its texts and styling); none: the plain one.
  RewardedAdOverlay::FaceBuilder overlayFace;
};

/// "overlay", "grant" (30 frames), "grant:N", "decline" or "never"; none for anything else.
std::optional<DesktopSdkOptions> ParseRewardPolicy(std::string_view text, DesktopSdkOptions base = {});

/// The publishing SDK stand-in for the desktop: no network. Ads follow the policy; analytics
/// events are appended as JSON lines ({"time", "event", "properties"}) to the analytics file;
/// cloud uploads go to CloudSave::Current(). Ad outcomes are decided from the frame loop of the
/// current engine (the stand-in adds a small system to it on the first request), so a reward
/// callback always runs on the main thread during a frame, and never inside the request.
class DesktopSdk : public PublishingSdk {
 public:
  explicit DesktopSdk(DesktopSdkOptions options = {});
  ~DesktopSdk() override;
  DesktopSdk(const DesktopSdk&) = delete;
  DesktopSdk& operator=(const DesktopSdk&) = delete;

  void EnterAdScene(const std::string& sceneKey) override;
  void ShowRewardedAd(std::function<void()> onReward, bool callbackOnMainThread, const std::string& sceneKey) override;
  void SendEvent(const std::string& eventName, const EventProperties& properties) override;

  /// Applies to requests made from now on.
  void SetPolicy(RewardPolicy policy, int grantAfterFrames = 30);
  RewardPolicy policy() const;

  /// A rewarded ad is being shown (its outcome is not decided yet).
  bool adPending() const;
  std::string pendingSceneKey() const;
  /// Seconds left on the overlay's countdown (0 when no overlay ad is showing).
  float adSecondsLeft() const;
  /// The overlay's close button: ends the ad early; no reward.
  void CloseAdEarly();
  /// The last key passed to EnterAdScene.
  std::string lastAdScene() const;
  std::filesystem::path analyticsPath() const;
  /// The overlay of the ad being shown (visible only with a UI system in the engine).
  const RewardedAdOverlay& overlay() const;

  struct State;

 private:
  std::shared_ptr<State> state_;
  bool analyticsFailing_ = false;  // the last event could not be written
};

}  // namespace engine
