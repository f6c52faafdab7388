#pragma once
#include <string>

namespace engine {
class Button;
class Engine;
class GameObject;
}  // namespace engine

class CollectGemAnimation;
class SignInController;

/// The seven-day sign-in: a tile per day with its award, collected once a day (doubled by a
/// video), missed days made up by video.
class SignInScreen {
 public:
  struct Handles {
    engine::GameObject* root = nullptr;
    SignInController* controller = nullptr;
    engine::Button* close = nullptr;
  };
  /// `fly` pays the awards into the wallet.
  static Handles Build(engine::Engine& engine, CollectGemAnimation* fly);
};
