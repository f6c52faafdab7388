#pragma once

namespace engine {
class Button;
class Engine;
class GameObject;
}  // namespace engine

class CollectGemAnimation;
class OfflineIncomeController;

/// The offline income pop-up: the gems earned while away, collected or doubled by a video.
class OfflineIncomeScreen {
 public:
  struct Handles {
    engine::GameObject* root = nullptr;
    OfflineIncomeController* controller = nullptr;
    engine::Button* collect = nullptr;
    engine::Button* doubled = nullptr;
  };
  /// `fly` pays the income into the wallet.
  static Handles Build(engine::Engine& engine, CollectGemAnimation* fly);
};
