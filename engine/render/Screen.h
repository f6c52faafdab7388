#pragma once
#include <glm/glm.hpp>

namespace engine {

/// The logical portrait screen the game is laid out on: 1080 pixels wide, 1920 high on a 9:16
/// window and taller on a taller one (a phone of 9:19.5 gets 1080x2340); a wider window
/// letterboxes the 1080x1920 surface. Screen space has its origin at the bottom left, y up.
struct Screen {
  static int width();
  static int height();
  /// Sets the logical size (a side below 1 counts as the 9:16 reference's). The window sets it
  /// once when it opens; the screen adapters read it when the scene starts.
  static void SetSize(glm::ivec2 size);
  /// The logical size for a window of `window` pixels: the reference width, and the height that
  /// fills the window when it is taller than 9:16 (the reference height otherwise).
  static glm::ivec2 SizeForWindow(glm::ivec2 window);
  /// Pixels at each edge (left, bottom, right, top) that notches, rounded corners or system bars
  /// cover; nothing on the desktop. Controls stay inside them.
  static glm::vec4 safeInsets();
  /// Negative values count as 0.
  static void SetSafeInsets(glm::vec4 insets);
};

}  // namespace engine
