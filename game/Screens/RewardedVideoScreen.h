#pragma once
#include "engine/sdk/RewardedAdOverlay.h"

namespace engine {
class GameObject;
}

/// The face of the desktop stand-in's rewarded video, in the game's texts and styling: a card
/// with the video mark, the title, the seconds left and what watching gives, and the round
/// close button of the game's pop-ups.
class RewardedVideoScreen {
 public:
  /// Builds the face under the overlay's full-screen root.
  static engine::RewardedAdOverlay::Face Build(engine::GameObject& root);
};
