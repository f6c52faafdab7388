#pragma once

namespace engine {
class Button;
class Engine;
class GameObject;
class RectTransform;
}  // namespace engine

class MainMenuAnimationController;
class MainMenuController;

/// The main menu: the title, best score and level, the after-level faces (try again, or the
/// beaten level with the score and the next level), the big play button and the menu buttons
/// that open the other screens.
class MainMenuScreen {
 public:
  /// Screens the menu's buttons open (each a panel object with a panel controller). A button
  /// whose screen is missing is not shown.
  struct Panels {
    engine::GameObject* settings = nullptr;
    engine::GameObject* upgrades = nullptr;
    engine::GameObject* store = nullptr;
    engine::GameObject* signIn = nullptr;
  };

  struct Handles {
    engine::GameObject* root = nullptr;
    MainMenuController* controller = nullptr;
    MainMenuAnimationController* animation = nullptr;
    engine::Button* play = nullptr;
    engine::Button* settings = nullptr;
    engine::Button* upgrades = nullptr;
    engine::Button* store = nullptr;
    engine::Button* signIn = nullptr;
    engine::GameObject* restartFace = nullptr;
    engine::GameObject* nextLevelFace = nullptr;
    /// The title, best score, level and faces, under one opacity group.
    engine::GameObject* startGameTip = nullptr;
  };

  /// Builds the menu on its own canvas, shown; the play button's work is set by the flow.
  static Handles Build(engine::Engine& engine, const Panels& panels);
};
