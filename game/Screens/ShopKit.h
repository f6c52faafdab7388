#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Color.h"

namespace engine {
class Button;
class Engine;
class RectTransform;
class Transform;
}  // namespace engine

class SettingAnimationController;

/// The pop-up shell shared by the pop-ups, in the screens' style (the widgets are ScreenKit's).
class ShopKit {
 public:
  /// A hidden pop-up on its own canvas: a dim that catches taps, a card with a title plate that
  /// grows in and out. The title is of `titleSize` (0: the heading size).
  struct PopUp {
    engine::RectTransform* root = nullptr;
    engine::RectTransform* card = nullptr;
    SettingAnimationController* animation = nullptr;
  };
  static PopUp MakePopUp(engine::Engine& engine, const std::string& name, glm::vec2 cardSize,
                         const std::string& titleKey, int sortingOrder, int titleSize = 0);
  /// The round close button on a card's top-right corner.
  static engine::Button* CloseButton(engine::RectTransform* card);
};
