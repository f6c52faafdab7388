#pragma once
#include <functional>
#include <string>

#include "engine/core/Object.h"

namespace engine {

class Button;
class GameObject;
class Text;

/// The desktop stand-in's rewarded video: a full-screen canvas over everything with
/// "Rewarded video", a countdown of whole seconds and a close button. It takes every pointer,
/// so nothing of the game beneath can be pressed while the ad plays.
class RewardedAdOverlay {
 public:
  RewardedAdOverlay() = default;
  ~RewardedAdOverlay();
  RewardedAdOverlay(const RewardedAdOverlay&) = delete;
  RewardedAdOverlay& operator=(const RewardedAdOverlay&) = delete;

  /// Builds the overlay in the current engine when it has a UI system (false otherwise: a
  /// headless run plays the ad without a picture). `onClose` runs when the close button is
  /// pressed.
  bool Show(float seconds, std::function<void()> onClose);
  void SetSecondsLeft(float seconds);
  void Hide();

  bool visible() const { return static_cast<bool>(root_); }
  GameObject* root() const { return root_.Get(); }
  Button* closeButton() const { return close_.Get(); }
  /// The countdown as shown.
  std::string countdownText() const;

 private:
  Ref<GameObject> root_;
  Ref<Text> countdown_;
  Ref<Button> close_;
  int shownSeconds_ = -1;
};

}  // namespace engine
