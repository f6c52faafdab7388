#include "engine/sdk/DesktopSdk.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <exception>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/sdk/RewardedAdOverlay.h"
#include "engine/storage/DataFolder.h"

namespace engine {

struct DesktopSdk::State {
  struct Request {
    uint64_t id = 0;
    std::function<void()> onReward;
    std::string key;
    // Copied from the options when the ad is requested, so a later SetPolicy affects the next ad
    // and not this one.
    RewardPolicy policy = RewardPolicy::Overlay;
    int64_t requestFrame = 0;
    int grantAfterFrames = 1;
    float secondsLeft = 0;
  };

  DesktopSdkOptions options;
  std::optional<Request> pending;
  std::string lastAdScene;
  uint64_t nextId = 1;
  RewardedAdOverlay overlay;

  void Tick(Engine& engine) {
    if (!pending) return;
    Request& r = *pending;
    // Nothing is decided in the frame of the request: the answer never comes inside it.
    if (engine.frameCount() <= r.requestFrame) return;
    switch (r.policy) {
      case RewardPolicy::GrantAfterFrames:
        // With grantAfterFrames at 3, a request made in frame 10 is paid in frame 13.
        if (engine.frameCount() - r.requestFrame >= r.grantAfterFrames) Deliver();
        break;
      case RewardPolicy::Overlay:
        // An ad of 5 seconds with frames of 0.5 seconds reaches zero on the tenth tick.
        r.secondsLeft -= engine.unscaledDeltaTime();
        overlay.SetSecondsLeft(r.secondsLeft);
        if (r.secondsLeft <= 0.0f) Deliver();
        break;
      case RewardPolicy::Decline:
      // Such a request stays pending until CloseAdEarly or a newer request removes it. Decline is
      // turned away in ShowRewardedAd before a request is stored.
      case RewardPolicy::NeverAnswer:
        break;
    }
  }

  void Deliver() {
    // Callback and key are taken out first because the reset below destroys the request.
    std::function<void()> reward = std::move(pending->onReward);
    std::string key = pending->key;
    pending.reset();  // before the callback: it may ask for the next ad
    overlay.Hide();
    Log::Info("Rewarded ad " + key + ": reward earned");
    if (!reward) return;
    // Exceptions stop here, so a failing reward callback cannot break out into the engine's frame
    // loop.
    try {
      reward();
    } catch (const std::exception& e) {
      Log::Error("Rewarded ad " + key + ": reward callback failed: " + e.what());
    } catch (...) {
      Log::Error("Rewarded ad " + key + ": reward callback failed");
    }
  }

  // Drops the callback uncalled. The overlay's callback and CloseAdEarly both end here, and a
  // second call finds nothing pending.
  void CloseEarly() {
    if (!pending) return;
    Log::Info("Rewarded ad " + pending->key + ": closed early, no reward");
    pending.reset();
    overlay.Hide();
  }
};

namespace {

// Decides the stand-in's ads from the frame loop of one engine.
class DesktopSdkDriver : public System {
 public:
  explicit DesktopSdkDriver(Engine* engine) : engine_(engine) {}

  void Watch(const std::shared_ptr<DesktopSdk::State>& state) {
    // A state listed twice would be ticked twice a frame, and its countdown would run at double
    // speed.
    for (auto& w : states_)
      if (w.lock() == state) return;
    states_.push_back(state);
  }

  void Update(float /*dt*/) override {
    // Copy: a reward callback may make a request that adds a state.
    auto states = states_;
    // The locked pointer keeps the state alive through Tick even if the reward callback destroys
    // its DesktopSdk.
    for (auto& w : states)
      if (auto s = w.lock()) s->Tick(*engine_);
    // Works on the member and not the copy, so states added by callbacks during this pass stay
    // listed.
    states_.erase(std::remove_if(states_.begin(), states_.end(), [](auto& w) { return w.expired(); }), states_.end());
  }

 private:
  Engine* engine_;
  std::vector<std::weak_ptr<DesktopSdk::State>> states_;
};

std::string IsoTime(DateTime t) {
  char buf[40];
  // Integer division cuts to whole milliseconds: 1,234,567 ticks past the second give 123.
  int millis = static_cast<int>((t.ticks % DateTime::kTicksPerSecond) / 10'000);
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", t.Year(), t.Month(), t.Day(), t.Hour(),
                t.Minute(), t.Second(), millis);
  return buf;
}

}  // namespace

// Changes just the policy fields of `base`, so the other options carry through, and plain "grant"
// keeps the frame count `base` came with. Unknown text gives nullopt.
std::optional<DesktopSdkOptions> ParseRewardPolicy(std::string_view text, DesktopSdkOptions base) {
  if (text == "overlay") {
    base.policy = RewardPolicy::Overlay;
  } else if (text == "decline") {
    base.policy = RewardPolicy::Decline;
  } else if (text == "never") {
    base.policy = RewardPolicy::NeverAnswer;
  } else if (text == "grant") {
    base.policy = RewardPolicy::GrantAfterFrames;
  } else if (text.starts_with("grant:")) {
    std::string_view n = text.substr(6);
    int frames = 0;
    auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), frames);
    // The whole rest must be a number that fits an int: "grant:12" passes, while "grant:",
    // "grant:12x" and "grant:-1" are refused. "grant:0" passes too and is raised to 1 when an ad
    // is requested.
    if (ec != std::errc() || end != n.data() + n.size() || n.empty() || frames < 0) return std::nullopt;
    base.policy = RewardPolicy::GrantAfterFrames;
    base.grantAfterFrames = frames;
  } else {
    return std::nullopt;
  }
  return base;
}

DesktopSdk::DesktopSdk(DesktopSdkOptions options) : state_(std::make_shared<State>()) {
  state_->options = std::move(options);
  if (!(state_->options.adSeconds > 0.0f)) state_->options.adSeconds = 5.0f;
  if (state_->options.grantAfterFrames < 0) state_->options.grantAfterFrames = 0;
  state_->overlay.SetFaceBuilder(state_->options.overlayFace);
}

DesktopSdk::~DesktopSdk() = default;

void DesktopSdk::EnterAdScene(const std::string& sceneKey) { state_->lastAdScene = sceneKey; }

void DesktopSdk::ShowRewardedAd(std::function<void()> onReward, bool /*callbackOnMainThread*/,
                                const std::string& sceneKey) {
  // The stand-in answers from the frame loop, so the callback is on the main thread either way.
  Log::Info("Rewarded ad " + sceneKey + ": requested");
  if (state_->pending) Log::Info("Rewarded ad " + state_->pending->key + ": replaced by a newer request");
  // Cleared before the policy is looked at, so even a request that is then declined cancels the
  // earlier one, whose callback is not called.
  state_->pending.reset();
  state_->overlay.Hide();
  const DesktopSdkOptions& o = state_->options;
  Engine* engine = Engine::CurrentOrNull();
  if (o.policy == RewardPolicy::Decline || !engine) {
    Log::Info("Rewarded ad " + sceneKey + ": no ad ready");
    return;
  }
  State::Request r;
  r.id = state_->nextId++;
  r.onReward = std::move(onReward);
  r.key = sceneKey;
  r.policy = o.policy;
  r.requestFrame = engine->frameCount();
  r.grantAfterFrames = std::max(1, o.grantAfterFrames);
  r.secondsLeft = o.adSeconds;
  state_->pending = std::move(r);
  if (o.policy == RewardPolicy::Overlay) {
    // The overlay is part of State, so a strong pointer kept in its callback would make the state
    // own itself and never be freed.
    std::weak_ptr<State> weak = state_;
    state_->overlay.Show(o.adSeconds, [weak] {
      if (auto s = weak.lock()) s->CloseEarly();
    });
  }
  // One driver is shared by the DesktopSdk objects of an engine, and the first request that finds
  // none adds it.
  DesktopSdkDriver* driver = engine->GetSystem<DesktopSdkDriver>();
  if (!driver) driver = engine->AddSystem<DesktopSdkDriver>(engine);
  driver->Watch(state_);
}

void DesktopSdk::SendEvent(const std::string& eventName, const EventProperties& properties) {
  nlohmann::ordered_json line;
  line["time"] = IsoTime(Clock::Current().Now());
  line["event"] = eventName;
  line["properties"] = nlohmann::ordered_json::object();
  for (const auto& [k, v] : properties) line["properties"][k] = v;
  // Names and values are not checked for UTF-8 by the game: replace what is broken so every
  // line stays valid JSON.
  std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  std::filesystem::path path = analyticsPath();
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::app);
  if (out) out << text << '\n';
  // Once per run of failures: a folder that cannot be written would otherwise say it per event.
  if (!out && !analyticsFailing_) {
    Log::Warning("Analytics: cannot write " + path.string() + " (event " + eventName +
                 " dropped, and every later one until a write succeeds)");
  }
  analyticsFailing_ = !out;
}

void DesktopSdk::SetPolicy(RewardPolicy policy, int grantAfterFrames) {
  state_->options.policy = policy;
  state_->options.grantAfterFrames = std::max(0, grantAfterFrames);
}

RewardPolicy DesktopSdk::policy() const { return state_->options.policy; }

bool DesktopSdk::adPending() const { return state_->pending.has_value(); }

std::string DesktopSdk::pendingSceneKey() const { return state_->pending ? state_->pending->key : std::string(); }

float DesktopSdk::adSecondsLeft() const {
  // Only the overlay policy counts down; a request under another policy reads as 0.
  if (!state_->pending || state_->pending->policy != RewardPolicy::Overlay) return 0.0f;
  return std::max(0.0f, state_->pending->secondsLeft);
}

void DesktopSdk::CloseAdEarly() { state_->CloseEarly(); }

std::string DesktopSdk::lastAdScene() const { return state_->lastAdScene; }

const RewardedAdOverlay& DesktopSdk::overlay() const { return state_->overlay; }

std::filesystem::path DesktopSdk::analyticsPath() const {
  if (!state_->options.analyticsFile.empty()) return state_->options.analyticsFile;
  // Worked out on each call, so without a configured file the events follow the current data
  // folder.
  return DataFolder::Path() / "analytics.jsonl";
}

}  // namespace engine
