#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/System.h"

namespace engine {
class Button;
}

/// Presses the screens' buttons as a player would, for runs without a person (--autoplay): a
/// button the screens registered is tapped once it has been on screen, fully shown and pressable,
/// for a moment; among several, the one of highest priority. It also lifts the scripted finger
/// between levels, so the finger plays only while a level runs.
class ScreenAutoPilot : public engine::System {
 public:
  /// Makes a button one the pilot may press; buttons of higher priority go first. A button that
  /// asks for a rewarded ad is left alone for a while once an ad it asked for never came.
  static void Register(engine::Button* button, int priority, bool asksForAd = false);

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
    engine::Ref<engine::Button> button;
    int priority = 0;
    float readySince = -1.0f;
    float pressedAt = -1.0f;
    bool asksForAd = false;
  };
  static std::vector<Entry>& Entries();
  float _clock = 0.0f;
  float _adAskedAt = -1.0f;
  float _adsGivenUpUntil = -1.0f;
};
