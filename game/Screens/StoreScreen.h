#pragma once

namespace engine {
class Button;
class Engine;
class GameObject;
}  // namespace engine

class StoreAnimationController;
class StoreController;

/// The store: back button and title, a tab bar (characters, themes) with the unlocked count, and
/// a scrolling grid of cards with the random card first; a locked card shows a lock and its
/// progress bar and opens the small unlock-condition pop-up.
class StoreScreen {
 public:
  struct Handles {
    engine::GameObject* root = nullptr;
    StoreController* controller = nullptr;
    StoreAnimationController* animation = nullptr;
    engine::Button* back = nullptr;
    engine::Button* characterTab = nullptr;
    engine::Button* themeTab = nullptr;
    engine::GameObject* conditionPopUp = nullptr;
    engine::Button* conditionClose = nullptr;
  };

  /// Builds the store hidden on its own canvas.
  static Handles Build(engine::Engine& engine);
};
