#pragma once
#include <glm/glm.hpp>

#include "UI/Animations/CanvasGroupAnimationController.h"
#include "engine/core/Event.h"

/// A timed level-passed panel: fades in with its score panel bouncing in, and after `_waitTime`
/// seconds of game time goes out to `_gameOverPanel`. Its per-frame update must be off (or its
/// object inactive) until In sets the timer.
class LevelPassAnimationController : public CanvasGroupAnimationController {
 public:
  ENGINE_CLONEABLE(LevelPassAnimationController)

  engine::Ref<engine::RectTransform> _scorePanel;
  /// Off-screen.
  glm::vec2 _scorePanelEndPosition{0.0f};
  float _waitTime = 3.0f;
  /// The panel that follows.
  engine::Ref<engine::GameObject> _gameOverPanel;
  /// Raised when the score panel is back in place.
  engine::Event<> _onInFinished;

  void Awake() override;
  void Update() override;

  float timer() const { return _timer; }

  void RemapRefs(const engine::CloneMap& map) override {
    CanvasGroupAnimationController::RemapRefs(map);
    map.Remap(_scorePanel);
    map.Remap(_gameOverPanel);
  }

 protected:
  void OnInStart() override;
  void OnOutStart(engine::GameObject* nextPanel) override;

 private:
  /// Game-clock time at which the panel leaves.
  float _timer = 0.0f;
  glm::vec2 _scorePanelOriginalPosition{0.0f};
};
