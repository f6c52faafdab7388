#pragma once
#include <memory>

namespace engine {
class Button;
class Engine;
class GameObject;
}  // namespace engine

class CollectGemAnimation;
class GameEvent;
class GameOverAnimationController;
class GameOverController;
class MainMenuController;
class PrizeController;

/// The results after a level: a card with the won or lost face, the score, the crown of a new
/// best, the best score and level, the bar towards the prize reel, and the three claims.
class ResultsScreen {
 public:
  struct Handles {
    engine::GameObject* root = nullptr;
    GameOverController* controller = nullptr;
    GameOverAnimationController* animation = nullptr;
    engine::Button* collect = nullptr;
    engine::Button* doubleCollect = nullptr;
    engine::Button* prize = nullptr;
  };
  struct Links {
    MainMenuController* mainMenu = nullptr;
    PrizeController* prizeReel = nullptr;
    CollectGemAnimation* payout = nullptr;
    std::shared_ptr<GameEvent> restartEvent;
  };
  /// Builds the results on their own canvas, hidden.
  static Handles Build(engine::Engine& engine, const Links& links);
};
