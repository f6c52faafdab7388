#pragma once
#include <functional>
#include <string>

#include "engine/core/Object.h"

namespace engine {

class Button;
class GameObject;
class Text;

/// The desktop stand-in's rewarded video: a full-screen canvas over everything with a title, a
/// countdown of whole seconds and a close button. It takes every pointer, so nothing of the
/// game beneath can be pressed while the ad plays. The program may give it a face of its own
/// (its texts and styling); the plain face is white English text.
class RewardedAdOverlay {
 public:
  /// What a face gives back: the label the countdown is written into and the close button.
  struct Face {
    Text* countdown = nullptr;
    Button* close = nullptr;
  };
  /// Builds a face under the overlay's full-screen root (a canvas over everything).
  using FaceBuilder = std::function<Face(GameObject& root)>;

  RewardedAdOverlay() = default;
  ~RewardedAdOverlay();
  RewardedAdOverlay(const RewardedAdOverlay&) = delete;
  RewardedAdOverlay& operator=(const RewardedAdOverlay&) = delete;

  /// Builds the overlay in the current engine when it has a UI system (false otherwise: a
  /// headless run plays the ad without a picture). `onClose` runs when the close button is
  /// pressed.
  bool Show(float seconds, std::function<void()> onClose);
  /// The face of the next overlays; none for the plain one.
  void SetFaceBuilder(FaceBuilder builder) { faceBuilder_ = std::move(builder); }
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
  FaceBuilder faceBuilder_;

  Face BuildPlainFace(GameObject& root);
};

}  // namespace engine
