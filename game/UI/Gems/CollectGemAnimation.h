#pragma once
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/tween/Ease.h"

/// Pays a reward into the wallet with a short show: a ring of gem copies bursts out of this
/// object's position and flies to the wallet icon; on the last arrival the balance grows by the
/// reward, the play record is saved and the wallet bumps; after `delay` the caller's action runs.
/// The only way the screens' rewards reach the wallet.
class CollectGemAnimation : public engine::Component {
 public:
  ENGINE_CLONEABLE(CollectGemAnimation)

  /// Pays `value` gems with `count` flying copies; `onComplete` (may be empty) runs `delay`
  /// seconds after the credit, or at once for a value of 0.
  void Play(int64_t value, std::function<void()> onComplete, int32_t count);

  void Awake() override;
  void OnDestroy() override;

  /// The gem copy that is flown.
  engine::Template _template;
  float _radius = 2.0f;
  float _offset = 0.5f;
  float _duration1 = 0.4f;
  float _duration2 = 0.4f;
  engine::Ease _easeType = engine::Ease::BackInOut;
  float delay = 2.0f;

  /// Copies in flight.
  const std::vector<engine::Ref<engine::GameObject>>& inFlight() const { return _list; }
  glm::vec3 targetPosition() const { return _targetPosition; }

 private:
  struct PlayState {
    int64_t value = 0;
    int32_t count = 0;
    int32_t completed = 0;
    std::vector<engine::Ref<engine::GameObject>> copies;
  };
  void Arrived(const std::shared_ptr<PlayState>& play);
  engine::Routine RunCompletionAfterDelay();

  glm::vec3 _targetPosition{0.0f};
  glm::vec3 _centerPosition{0.0f};
  std::function<void()> _onComplete;
  std::vector<engine::Ref<engine::GameObject>> _list;
};
