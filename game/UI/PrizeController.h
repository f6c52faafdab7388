#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Common/ShuffleQueue.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioSource;
class Image;
class RectTransform;
class Text;
}  // namespace engine

class BaseAnimationController;

/// The prize reel of the results: after a rewarded ad a two-slot reel of multiplier labels spins,
/// stops on a multiplier drawn from a shuffle bag, celebrates it and closes, handing the multiplier
/// back (0 when closed without a spin).
class PrizeController : public engine::Component {
 public:
  ENGINE_CLONEABLE(PrizeController)
  enum class State { Wait = 0, PlayAds = 1, PlayPrizeAnimaion = 2, End = 3 };

  engine::Ref<BaseAnimationController> _animationController;
  std::vector<engine::Ref<engine::RectTransform>> _items;
  std::vector<engine::Ref<engine::Text>> _texts;
  float _moveHeight = 160.0f;
  float _moveSpeed = 50.0f;
  int32_t _minRound = 3;
  int32_t _maxRound = 6;
  std::vector<int32_t> _showList{2, 3, 4, 5};
  float _waitDuration = 1.5f;
  engine::Ref<engine::AudioSource> _rollAudioSource;
  engine::Ref<engine::AudioSource> _resultAudioSource;
  engine::Ref<engine::Image> _light;
  std::vector<engine::Ref<engine::Image>> _numberBgs;
  engine::Color _beginColor{1, 1, 1, 1};
  engine::Color _endColor{0.5f, 0.5f, 0.5f, 1};
  int32_t _maxPrize = 5;
  /// What the slots read before a spin: no prize is drawn yet.
  std::string _waitLabel = "?";
  /// The line that tells, with the result, how many gems the drawn multiplier makes (the term
  /// "Prize_Won" with the product); empty before.
  engine::Ref<engine::Text> _wonText;
  /// The gems the reel multiplies, for that line; the caller sets it before `Show`.
  int64_t gemsToMultiply = 0;

  void Show(std::function<void(int32_t)> callback);
  void OnStartButtonClick();
  void Hide();
  /// The ad's reward: the spin starts. Ignored unless the reel waits for it on a shown pop-up (a
  /// reward after the pop-up closed pays nothing and must not spin a hidden reel).
  void OnRewarded();

  void Awake() override;
  void Update() override;
  void RemapRefs(const engine::CloneMap& map) override;

  State state() const { return _state; }
  int32_t currentPrize() const { return _currentPrize; }
  /// Whether the designer data can spin and stop: two slots with labels, every prize of the bag in
  /// the label list, at least one round to turn and a positive speed and pitch.
  bool DataValid() const;

 private:
  void StartSpin();
  void ShowResult();
  engine::Routine Flash();
  engine::Routine CloseLater();
  std::string Label(int32_t value) const;

  State _state = State::Wait;
  ShuffleQueue<int32_t> _prizeQueue;
  int32_t _currentPrize = 0;
  int32_t _randomRound = 0;
  int32_t _currentRound = 0;
  int32_t _nextShowIndex = 0;
  std::function<void(int32_t)> _retCallback;
  engine::RoutineHandle _flash;
};
