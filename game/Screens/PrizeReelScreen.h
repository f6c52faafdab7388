#pragma once

namespace engine {
class Button;
class Engine;
class GameObject;
}  // namespace engine

class PrizeController;

/// The prize reel over the results: a window where the multipliers spin after a video and stop on
/// the prize, with a glow for the top one.
class PrizeReelScreen {
 public:
  struct Handles {
    engine::GameObject* root = nullptr;
    PrizeController* controller = nullptr;
    engine::Button* spin = nullptr;
    engine::Button* close = nullptr;
  };
  static Handles Build(engine::Engine& engine);
};
