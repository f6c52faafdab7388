#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

class GameEvent;

/// The revive offer after a death while the game's second chance is unused: a circle empties over
/// four seconds; a rewarded ad in that time raises the second-chance event and brings the in-level
/// display back, otherwise the results come in.
class ResurrectController : public engine::Component {
 public:
  ENGINE_CLONEABLE(ResurrectController)
  enum class State { Idle = 0, RewardVideoRequested = 1, ApplicationResume = 2, RewardVideoDone = 3, End = 4 };

  engine::Ref<engine::GameObject> _gameOverPanel;
  std::shared_ptr<GameEvent> _uISecondChanceEvent;
  engine::Ref<engine::GameObject> _levelInfoPanel;
  engine::Ref<engine::GameObject> _entryButton;
  engine::Ref<engine::Image> _circle;
  /// Countdown seconds.
  float _duration = 4.0f;

  void OnSurrectButtonClick();
  /// The ad's reward: the revive happens in the next frame. A reward that comes after the offer
  /// has ended (the countdown ran out, or the offer is hidden) is ignored: the results are
  /// already on their way and the game is not continued behind them.
  void OnRewarded();

  void OnEnable() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void RemapRefs(const engine::CloneMap& map) override;

  State state() const { return _state; }
  float runTime() const { return _runTime; }

 private:
  void SendOut(engine::GameObject* next);
  float _runTime = 0.0f;
  State _state = State::Idle;
};
