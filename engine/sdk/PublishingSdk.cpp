/*
 * Holds the process-wide SDK in one slot that is never null: a quiet implementation fills it at
 * first use and again whenever nullptr is installed. By default CloudUpload goes through the
 * virtual cloudSave(), so an SDK that overrides only cloudSave() redirects its uploads too.
 */
#include "engine/sdk/PublishingSdk.h"

#include "engine/sdk/CloudSave.h"

namespace engine {
namespace {

// Before the game installs an SDK: no ads (nothing ever comes back), events dropped.
class QuietSdk : public PublishingSdk {
 public:
  void EnterAdScene(const std::string& /*sceneKey*/) override {}
  void ShowRewardedAd(std::function<void()> /*onReward*/, bool /*callbackOnMainThread*/,
                      const std::string& /*sceneKey*/) override {}
  void SendEvent(const std::string& /*eventName*/, const EventProperties& /*properties*/) override {}
};

std::shared_ptr<PublishingSdk>& CurrentSlot() {
  static std::shared_ptr<PublishingSdk> current = std::make_shared<QuietSdk>();
  return current;
}

}  // namespace

Task<void> PublishingSdk::CloudUpload(const std::string& key, const std::string& jsonText) {
  return cloudSave().Upload(key, jsonText);
}

CloudSave& PublishingSdk::cloudSave() { return CloudSave::Current(); }

PublishingSdk& PublishingSdk::Current() { return *CurrentSlot(); }

void PublishingSdk::SetCurrent(std::shared_ptr<PublishingSdk> sdk) {
  CurrentSlot() = sdk ? std::move(sdk) : std::make_shared<QuietSdk>();
}

// The slot is copied before the body replaces it, which keeps the earlier SDK alive meanwhile;
// nested scopes must end in reverse order to restore correctly.
ScopedPublishingSdk::ScopedPublishingSdk(std::shared_ptr<PublishingSdk> sdk) : previous_(CurrentSlot()) {
  PublishingSdk::SetCurrent(std::move(sdk));
}

ScopedPublishingSdk::~ScopedPublishingSdk() { PublishingSdk::SetCurrent(std::move(previous_)); }

}  // namespace engine
