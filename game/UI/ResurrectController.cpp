/*
 * Runs a timed offer that ends in one of two panels. While idle, Update drains the circle and
 * sends in the results when time is up. A reward only changes the state, and the next Update
 * raises the second-chance event and brings back the level display. Both paths move to End, so the
 * panel is sent out once per enabling.
 */
#include "UI/ResurrectController.h"

#include <algorithm>

#include "Common/GameEvent.h"
#include "Tools/AdsManager.h"
#include "UI/Animations/BaseAnimationController.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"

void ResurrectController::OnEnable() {
  if (engine::GameObject* button = _entryButton.Get()) button->SetActive(true);
  // Each showing starts with a full countdown and can accept a reward again.
  _runTime = 0.0f;
  _state = State::Idle;
  if (AdsManager* ads = AdsManager::Instance()) {
    ads->OnEnterAdsScene("Lose_Alive_UI");
    ads->SendEvent("Lose_Alive_UI");
  }
}

void ResurrectController::Update() {
  switch (_state) {
    case State::Idle: {
      _runTime += engine::Time::deltaTime();
      if (_runTime >= _duration) {
        SendOut(_gameOverPanel.Get());
        _state = State::End;
      }
      // A countdown of 0 s is over at once: the circle shows empty rather than dividing by 0.
      const float left = _duration > 0.0f ? 1.0f - _runTime / _duration : 0.0f;
      // One second into a countdown of four leaves 1 - 1/4 = 0.75 of the circle. The last frame
      // usually runs past the end, and the clamp turns that negative rest into 0.
      if (engine::Image* circle = _circle.Get()) circle->SetFillAmount(std::clamp(left, 0.0f, 1.0f));
      break;
    }
    case State::RewardVideoDone:
      // Set before the event is raised, so its listeners already find the offer closed.
      _state = State::End;
      if (_uISecondChanceEvent) _uISecondChanceEvent->Raise();
      SendOut(_levelInfoPanel.Get());
      break;
    default:
      break;
  }
}

void ResurrectController::OnSurrectButtonClick() {
  AdsManager* ads = AdsManager::Instance();
  if (!ads) return;
  ads->SendEvent("Lose_Alive_Button");
  // The state stays Idle here, as OnRewarded requires; the reference lets the callback notice that
  // the offer was destroyed meanwhile.
  engine::Ref<ResurrectController> self = this;
  ads->PlayRewardVideo(
      [self] {
        if (ResurrectController* offer = self.Get()) offer->OnRewarded();
      },
      "Lose_Alive_Button");
}

void ResurrectController::OnRewarded() {
  // This also stops a second reward for the same offer, since the first one has already left Idle.
  if (_state != State::Idle || !gameObject()->activeInHierarchy()) {
    engine::Log::Info("Revive reward after the offer ended; the game is not continued");
    return;
  }
  if (engine::GameObject* button = _entryButton.Get()) button->SetActive(false);
  _state = State::RewardVideoDone;
}

void ResurrectController::OnApplicationPause(bool paused) {
  engine::Log::Info(std::string("Revive offer, application paused: ") + (paused ? "True" : "False"));
}

void ResurrectController::SendOut(engine::GameObject* next) {
  if (auto* panel = gameObject()->GetComponent<BaseAnimationController>()) panel->Out(next);
}

void ResurrectController::RemapRefs(const engine::CloneMap& map) {
  map.Remap(_gameOverPanel);
  map.Remap(_levelInfoPanel);
  map.Remap(_entryButton);
  map.Remap(_circle);
}
