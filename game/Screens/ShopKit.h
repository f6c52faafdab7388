#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Color.h"

namespace engine {
class Button;
class Engine;
class RectTransform;
class Slider;
class Transform;
}  // namespace engine

class SettingAnimationController;

/// Parts shared by the between-level screens (upgrades, store, pop-ups), in the screens' style.
class ShopKit {
 public:
  /// A rounded plate (badges, counters, headers), drawn behind what is put on it.
  static engine::RectTransform* Pill(engine::Transform& parent, const std::string& name, glm::vec2 position,
                                     glm::vec2 size, const engine::Color& color);
  /// A rounded bar from 0 to 1 that nobody drags: a track and a fill of `color`.
  static engine::Slider* Bar(engine::Transform& parent, const std::string& name, glm::vec2 position, glm::vec2 size,
                             const engine::Color& color);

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
