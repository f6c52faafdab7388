#pragma once

namespace engine {

/// The logical portrait screen the game is laid out on: 1080x1920 pixels whatever the window
/// size (the window letterboxes it). Screen space has its origin at the bottom left, y up.
struct Screen {
  static int width();
  static int height();
};

}  // namespace engine
