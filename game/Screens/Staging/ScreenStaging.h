#pragma once
#include <string>

#include "Screens/FrontEndFlow.h"

namespace engine {
class Button;
class Engine;
class GameObject;
}  // namespace engine

class GameManager;
class LevelStats;
class SessionStats;

/// Opens a screen of the table by its shot's name when the game scene starts, the way a player
/// would reach it, for screenshots and tests: the play record as the shot needs it before the
/// screens are built, then the shot's steps on their frames.
class ScreenStaging {
 public:
  /// The shot asked for at start (`--screen`; empty: none).
  static inline std::string requested;

  /// Before the screens are built: the requested shot's preparation, if any.
  static void Prepare();
  /// Whether a shot other than the guide's is requested (the guide would cover it).
  static bool HoldsTheGuide();
  /// After the screens are built: runs the requested shot's steps on their frames.
  static void Start(engine::Engine& engine, const FrontEndFlow::Screens& screens, GameManager* loop);

  // What the table's steps do.
  /// The menu's `button` pressed, which hands over to `panel`; without the menu up, the panel
  /// comes in alone.
  static void FromMenu(engine::Button* button, engine::GameObject* panel);
  /// A new game from the current level, the menu making way for the in-level display.
  static void StartPlay(const FrontEndFlow::Screens& screens, GameManager* loop);
  /// The player's current level played to its end, cleared or most of it, with a score: the
  /// level and the player's level as the loop leaves them (in memory only).
  static void EndLevel(bool won);
  /// A level played with the menu gone: gems picked up on the display's counter, the level ended
  /// and its score the best so far.
  static void PlayLevel(const FrontEndFlow::Screens& screens, bool won);
  /// The first fire-rate upgrade at hand and the guide not done, whatever the folder holds.
  static void PrepareGuide();
};
