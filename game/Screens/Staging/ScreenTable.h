#pragma once
#include <string>
#include <vector>

#include "Screens/FrontEndFlow.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

class GameManager;

/// Every screen of the game scene in one table. A row names the screen as its builder file does
/// (`name` "sign-in" is built by SignInScreen), says where it stands in a built scene and which
/// button is its way back, and lists the shots a screenshot can ask for by name (`--screen`). The
/// command line, its help, the self-playing pilot and the tests all read this table: a new screen
/// is one builder file and one row here.
class ScreenTable {
 public:
  /// What a staging step works on: the built screens and the level loop (may be null).
  struct Stage {
    const FrontEndFlow::Screens& screens;
    GameManager* loop;
  };
  /// One step of a shot, run on the given frame after the game scene starts.
  struct Step {
    int frame = 0;
    void (*run)(const Stage&) = nullptr;
  };
  /// A state of the screen that a screenshot can show.
  struct Shot {
    std::string name;
    /// Puts the play record in the state the shot needs, before the screens are built (or null).
    void (*prepare)() = nullptr;
    std::vector<Step> steps;
  };
  struct Row {
    std::string name;
    /// Where the class that runs the screen is named otherwise than its builder (empty: it is not).
    std::string runBy;
    engine::GameObject* (*root)(const FrontEndFlow::Screens&) = nullptr;
    /// The button that takes the player back from the screen (null: it has none, as the menu).
    engine::Button* (*back)(const FrontEndFlow::Screens&) = nullptr;
    /// The first shot is the screen as it opens; the others are named after it.
    std::vector<Shot> shots;
    /// Whether the self-playing pilot comes to it on its own.
    bool piloted = true;
  };

  static const std::vector<Row>& Rows();
  /// The row of the screen named `name`, or null.
  static const Row* Find(const std::string& name);
  /// The shot named `name` (and its row in `row`), or null.
  static const Shot* FindShot(const std::string& name, const Row** row = nullptr);
  /// Every shot's name, comma-separated, in lines of at most `width` characters after `indent`.
  static std::string ShotNames(size_t width, const std::string& indent);
};
