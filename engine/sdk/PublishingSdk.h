#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Task.h"

namespace engine {

class CloudSave;

/// Properties of an analytics event, by name.
using EventProperties = std::map<std::string, std::string>;

/// The publishing SDK, reduced to the four operations the game uses. Everything inside (ad units
/// per key, loading, transport) is the SDK's business; the game relies only on what is said here.
class PublishingSdk {
 public:
  virtual ~PublishingSdk() = default;

  /// The player has reached a place where a rewarded ad is offered. No result, no callback.
  virtual void EnterAdScene(const std::string& sceneKey) = 0;

  /// Shows a rewarded ad for `sceneKey` (any key is accepted). `onReward` runs at most once, and
  /// only when the player has earned the reward; never inside this call; on the main thread
  /// during a frame when `callbackOnMainThread` is set. When no ad is ready, or the ad is closed
  /// early or fails, nothing comes back at all. A newer request replaces an unanswered one,
  /// whose callback then never runs.
  virtual void ShowRewardedAd(std::function<void()> onReward, bool callbackOnMainThread,
                              const std::string& sceneKey) = 0;

  /// Sends an analytics event; returns at once.
  virtual void SendEvent(const std::string& eventName, const EventProperties& properties) = 0;

  /// Uploads a JSON text to the cloud save under `key` (the process-wide CloudSave service).
  /// Completes or faults on the main thread, never inside the call.
  virtual Task<void> CloudUpload(const std::string& key, const std::string& jsonText);
  /// The SDK's cloud-save facility.
  virtual CloudSave& cloudSave();

  /// The process-wide SDK. Until one is installed: a quiet one that has no ads (no callback
  /// ever), drops events and uploads through CloudSave::Current().
  static PublishingSdk& Current();
  /// Installs `sdk` (nullptr restores the quiet one).
  static void SetCurrent(std::shared_ptr<PublishingSdk> sdk);
};

/// Installs an SDK for a scope and restores the previous one after (tests).
class ScopedPublishingSdk {
 public:
  explicit ScopedPublishingSdk(std::shared_ptr<PublishingSdk> sdk);
  ~ScopedPublishingSdk();
  ScopedPublishingSdk(const ScopedPublishingSdk&) = delete;
  ScopedPublishingSdk& operator=(const ScopedPublishingSdk&) = delete;

 private:
  std::shared_ptr<PublishingSdk> previous_;
};

}  // namespace engine
