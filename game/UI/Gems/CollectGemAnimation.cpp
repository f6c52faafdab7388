#include "UI/Gems/CollectGemAnimation.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "Collectable/Gem/GemDummy.h"
#include "UI/Gems/GemBar.h"
#include "UserData/PlayData.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"

void CollectGemAnimation::Awake() { _centerPosition = transform().position(); }

void CollectGemAnimation::OnDestroy() {
  for (engine::Ref<engine::GameObject>& copy : _list) {
    if (engine::GameObject* go = copy.Get()) engine::Destroy(go);
  }
  _list.clear();
}

void CollectGemAnimation::Play(int64_t value, std::function<void()> onComplete, int32_t count) {
  _onComplete = onComplete;
  if (value == 0) {
    // A zero reward: the caller goes on at once.
    if (onComplete) onComplete();
    return;
  }
  // The wallet icon's screen point as a world point at this object's depth. Without a wallet
  // or a camera the copies gather at the burst point; the reward is paid all the same.
  _targetPosition = _centerPosition;
  GemBar* bar = GemBar::instance();
  engine::Camera* camera = engine::Camera::main();
  if (bar && bar->GetGemIcon() && camera) {
    glm::vec2 centre = GemDummy::RectTransformToScreenSpace(*bar->GetGemIcon()->gameObject()).center();
    _targetPosition = camera->ScreenToWorldPoint({centre.x, centre.y, 0.0f});
    _targetPosition.z = _centerPosition.z;
  } else {
    engine::Log::Warning("CollectGemAnimation: no wallet icon or camera; gems fly to the burst point");
  }
  if (count <= 0) return;
  if (!_template) {
    engine::Log::Warning("CollectGemAnimation: no gem template; the reward is paid without the show");
  }

  auto play = std::make_shared<PlayState>();
  play->value = value;
  play->count = count;
  engine::Ref<CollectGemAnimation> self = this;
  const float step = 2.0f * std::numbers::pi_v<float> / static_cast<float>(count);
  for (int32_t i = 0; i < count; ++i) {
    const float a = static_cast<float>(i) * step;
    const float e = engine::Random::Current().Range(-_offset, _offset);
    engine::GameObject* copy = _template ? _template.Instantiate(_centerPosition) : nullptr;
    if (!copy) {
      Arrived(play);
      continue;
    }
    _list.emplace_back(copy);
    play->copies.emplace_back(copy);
    glm::vec3 burst{_centerPosition.x + std::cos(a) * _radius + e, _centerPosition.y + std::sin(a) * _radius + e,
                    _centerPosition.z};
    engine::Ref<engine::GameObject> flying = copy;
    engine::Tweens::Move(copy->transform(), burst, _duration1).SetEase(_easeType).OnComplete([self, flying, play] {
      CollectGemAnimation* me = self.Get();
      engine::GameObject* go = flying.Get();
      if (!me || !go) return;
      engine::Tweens::Move(go->transform(), me->_targetPosition, me->_duration2).OnComplete([self, play] {
        if (CollectGemAnimation* owner = self.Get()) owner->Arrived(play);
      });
    });
  }
}

void CollectGemAnimation::Arrived(const std::shared_ptr<PlayState>& play) {
  play->completed += 1;
  if (play->completed != play->count) return;
  // Only this play's copies go: an overlapping play's copies are still on their way and would
  // never arrive (nor pay) if they were removed too.
  for (engine::Ref<engine::GameObject>& copy : play->copies) {
    engine::GameObject* go = copy.Get();
    if (!go) continue;
    std::erase_if(_list, [go](const engine::Ref<engine::GameObject>& r) { return r.Get() == go; });
    engine::Destroy(go);
  }
  std::erase_if(_list, [](const engine::Ref<engine::GameObject>& r) { return !r; });
  if (PlayData* data = PlayData::instance()) {
    data->EarnGems(play->value);
    data->Save();
  } else {
    engine::Log::Error("CollectGemAnimation: no play record; the reward is lost");
  }
  if (GemBar* bar = GemBar::instance()) bar->CollectGem(play->value);
  StartCoroutine(RunCompletionAfterDelay());
}

engine::Routine CollectGemAnimation::RunCompletionAfterDelay() {
  co_await engine::WaitForSeconds(delay);
  // The action of the latest play, as it stands now.
  if (_onComplete) _onComplete();
}
