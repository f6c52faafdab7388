#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class MainMenuAnimationController;

/// Fills the main menu each time it comes in: the best score with its badge, the current level,
/// the offline-income check followed by the unlock pop-ups, the store and sign-in dots and the pet
/// trial label. After a level it shows the restart face or the next-level face, and counts the
/// finished game in the play record.
class MainMenuController : public engine::Component {
 public:
  ENGINE_CLONEABLE(MainMenuController)

  engine::Ref<MainMenuAnimationController> _animationController;
  engine::Ref<engine::Text> _highScoreText;
  engine::Ref<engine::Text> _currentLevelText;
  engine::Ref<engine::GameObject> _highScorePanel;
  engine::Ref<engine::Image> _theBestImage;
  /// A new character or theme not yet seen.
  engine::Ref<engine::GameObject> _redPoint;
  /// The seven-day sign-in can be used.
  engine::Ref<engine::GameObject> _redPoint2;
  engine::Ref<engine::GameObject> _restartGamePanel;
  engine::Ref<engine::GameObject> _nextLevelPanel;
  engine::Ref<engine::Text> _lastLevelText;
  engine::Ref<engine::Text> _gameScoreText;
  engine::Ref<engine::Text> _nextLevelText;
  engine::Ref<engine::GameObject> _petTrialLabel;
  float _theBestStartX = -120.0f;

  void ShowRestartGame();
  void ShowNextLevel();
  void ShowOfflineIncome();
  void OnSignInButtonClicked();
  void SendEvent(const std::string& eventName);

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void RemapRefs(const engine::CloneMap& map) override;

 private:
  void CountFinishedGame();
  void UpdateStoreDot();
};
