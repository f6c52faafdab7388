#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/System.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

/// Presses the screens' buttons as a player would, for runs without a person (--autoplay): a
/// button the screens registered is tapped once it has been on screen, fully shown and pressable,
/// for a moment; among several, the one of highest priority. After a tap every button waits that
/// moment again, and while an ad it asked for plays it presses nothing. It also lifts the
/// scripted finger between levels, so the finger plays only while a level runs, and logs each
/// visit of a watched screen.
class ScreenAutoPilot : public engine::System {
 public:
  /// Makes a button one the pilot may press; buttons of higher priority go first. A button that
  /// asks for a rewarded ad is left alone for a while once an ad it asked for never came.
  static void Register(engine::Button* button, int priority, bool asksForAd = false);
  /// The same, pressed only while `wanted` holds.
  static void Register(engine::Button* button, int priority, std::function<bool()> wanted, bool asksForAd = false);
  /// A choice among buttons that changes with the screen: `pick` names the button wanted now (or
  /// none); dropped with `owner`.
  static void RegisterPick(engine::GameObject* owner, int priority, std::function<engine::Button*()> pick);
  /// Logs "Autoplay visits the screen NAME" each time `screen` comes into view.
  static void Watch(engine::GameObject* screen, const std::string& name);

  void EndFrame() override;
  void OnSceneLoaded(int buildIndex) override;

  /// Real seconds a button must stay pressable before the tap.
  float settleSeconds = 0.8f;
  /// Real seconds before the same button is pressed again.
  float repeatSeconds = 6.0f;
  /// Real seconds an ad may take before the ad buttons are given up on, and for how long.
  float adWaitSeconds = 8.0f;
  float adGiveUpSeconds = 60.0f;

 private:
  struct Entry {
    std::function<engine::Button*()> pick;
    engine::Ref<engine::GameObject> owner;
    int priority = 0;
    bool asksForAd = false;
    /// The button picked last frame (a new pick settles afresh).
    engine::Ref<engine::Button> current;
    /// The button pressed last, and when.
    engine::Ref<engine::Button> pressed;
    float readySince = -1.0f;
    float pressedAt = -1.0f;
  };
  struct Watched {
    engine::Ref<engine::GameObject> screen;
    std::string name;
    bool shown = false;
  };
  static std::vector<Entry>& Entries();
  static void Add(std::function<engine::Button*()> pick, engine::GameObject* owner, int priority, bool asksForAd);
  static std::vector<Watched>& WatchedScreens();
  void LogVisits();
  float _clock = 0.0f;
  float _adAskedAt = -1.0f;
  float _adsGivenUpUntil = -1.0f;
};
