#pragma once
#include <glm/glm.hpp>

namespace engine {

/// The logical portrait screen the game is laid out on: 1080x1920 pixels whatever the window
/// size (the window letterboxes it). Screen space has its origin at the bottom left, y up.
struct Screen {
  static int width();
  static int height();
  /// Pixels at each edge (left, bottom, right, top) that notches, rounded corners or system bars
  /// cover; nothing on the desktop. Controls stay inside them.
  static glm::vec4 safeInsets();
  /// Negative values count as 0.
  static void SetSafeInsets(glm::vec4 insets);
};

}  // namespace engine
