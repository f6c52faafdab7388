#pragma once
#include "engine/core/Template.h"

namespace engine {
class Engine;
}

class CollectGemAnimation;
class GemBar;

/// The wallet counter (top right, waiting above the screen until a panel slides it in), the
/// reward flight that pays into it, and the container of the gems' pick-up pop-ups.
class WalletScreen {
 public:
  struct Handles {
    GemBar* wallet = nullptr;
    CollectGemAnimation* payout = nullptr;
  };
  /// `burstCentre` is the world point the reward's gems burst from.
  static Handles Build(engine::Engine& engine, float burstCentreY);

  /// The "+value" label a picked-up gem shows in the pop-up container: big outlined digits in
  /// the gem's colour, so they read over the play field.
  static engine::Template GemPopup();
};
