#include "UI/PrizeController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Common/SaturatingCast.h"
#include "Localization/LocalizationManager.h"
#include "Tools/AdsManager.h"
#include "UI/Animations/BaseAnimationController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {
// Holds the member defaults from the header; Awake copies the reel fields from it when the scene's
// values cannot work.
const PrizeController kShipped;
}

void PrizeController::Awake() {
  // The values added here must stay in step with the list in DataValid, which makes sure that each
  // has a label to stop on.
  _prizeQueue.Add(2, 1);
  _prizeQueue.Add(3, 2);
  _prizeQueue.Add(4, 2);
  _prizeQueue.Add(5, 1);
  if (!DataValid()) {
    engine::Log::Warning(
        "Prize reel: its labels, rounds, speed or pitch could never stop on a prize; using the "
        "shipped reel");
    _showList = kShipped._showList;
    _minRound = kShipped._minRound;
    _maxRound = kShipped._maxRound;
    _moveSpeed = kShipped._moveSpeed;
    _moveHeight = kShipped._moveHeight;
  }
}

bool PrizeController::DataValid() const {
  for (int32_t prize : {2, 3, 4, 5})
    if (std::find(_showList.begin(), _showList.end(), prize) == _showList.end()) return false;
  // Without movement or a positive pitch the slots would not step properly, and the round range
  // must not be empty when StartSpin draws from it.
  return _minRound >= 0 && _maxRound > _minRound && _moveSpeed > 0 && _moveHeight > 0;
}

std::string PrizeController::Label(int32_t value) const { return "X" + std::to_string(value); }

void PrizeController::Show(std::function<void(int32_t)> callback) {
  StopAllCoroutines();
  _currentPrize = 0;
  for (auto& bg : _numberBgs)
    if (engine::Image* img = bg.Get()) img->SetColor(_beginColor);
  if (engine::Image* light = _light.Get()) light->gameObject()->SetActive(false);
  for (auto& t : _texts)
    if (engine::Text* label = t.Get()) label->SetText(_waitLabel);
  if (engine::Text* won = _wonText.Get()) won->SetText("");
  _retCallback = std::move(callback);
  _state = State::Wait;
  if (BaseAnimationController* panel = _animationController.Get()) panel->In();
  if (AdsManager* ads = AdsManager::Instance()) ads->SendEvent("HappyRewards_Detailpage");
}

void PrizeController::OnStartButtonClick() {
  // PlayAds is let through, so the button can ask again when a video ended without a reward.
  if (_state == State::PlayPrizeAnimaion || _state == State::End) return;
  _state = State::PlayAds;
  AdsManager* ads = AdsManager::Instance();
  if (!ads) return;
  ads->SendEvent("HappyRewards_ADButton");
  // The callback holds a reference it can test, not a bare pointer, because this object may be
  // gone when the video ends.
  engine::Ref<PrizeController> self = this;
  ads->PlayRewardVideo(
      [self] {
        if (PrizeController* reel = self.Get()) reel->OnRewarded();
      },
      "HappyRewards_ADButton");
}

void PrizeController::OnRewarded() {
  // Hide empties the callback, so a missing one also tells that the pop-up has been closed.
  if (_state != State::PlayAds || !_retCallback || !gameObject()->activeInHierarchy()) {
    engine::Log::Info("Prize reel reward after the pop-up closed; nothing is spun or paid");
    return;
  }
  StartSpin();
}

void PrizeController::StartSpin() {
  _state = State::PlayPrizeAnimaion;
  _currentPrize = _prizeQueue.GetNext();
  engine::Log::Info("current price: " + std::to_string(_currentPrize));
  _randomRound = engine::Random::Current().Range(_minRound, _maxRound);
  _currentRound = 0;
  _nextShowIndex = 0;
  if (_items.size() < 2 || _texts.size() < 2) {
    ShowResult();  // no reel to turn: show the result at once
    return;
  }
  // With the shipped list and two labels the slots get X2 and X3, and the next index is 2, so X4
  // comes up next.
  for (size_t i = 0; i < _texts.size(); ++i) {
    if (engine::Text* t = _texts[i].Get()) t->SetText(Label(_showList[static_cast<size_t>(_nextShowIndex)]));
    _nextShowIndex += 1;
    if (_nextShowIndex >= static_cast<int32_t>(_showList.size())) _nextShowIndex = 0;
  }
  if (engine::AudioSource* roll = _rollAudioSource.Get()) roll->Play();
}

void PrizeController::Update() {
  if (_state != State::PlayPrizeAnimaion || _items.size() < 2) return;
  // At the default speed of 50 and height of 160, one step of the reel takes 3.2 seconds.
  const float d = _moveSpeed * engine::Time::deltaTime();
  for (size_t j = 0; j < 2; ++j) {
    engine::RectTransform* slot = _items[j].Get();
    if (!slot) continue;
    glm::vec2 p = slot->anchoredPosition();
    p.y -= d;
    slot->SetAnchoredPosition(p);
    if (p.y > -_moveHeight) continue;
    // Slot j has dropped a full height below the centre, so the other slot is now the one in view,
    // and its label decides whether to stop.
    const size_t k = j == 0 ? 1 : 0;
    engine::Text* other = _texts[k].Get();
    bool stop = false;
    if (_currentRound >= _randomRound && other &&
        other->text().find(std::to_string(_currentPrize)) != std::string::npos)
      stop = true;
    if (engine::Text* t = _texts[j].Get()) t->SetText(Label(_showList[static_cast<size_t>(_nextShowIndex)]));
    // Both slots are set to exact places, so the overshoot of a long frame does not build up and
    // they stay one height apart.
    slot->SetAnchoredPosition({p.x, _moveHeight});
    if (engine::RectTransform* centre = _items[k].Get()) centre->SetAnchoredPosition({p.x, 0.0f});
    _nextShowIndex += 1;
    // A round ends when the label list wraps. With four labels and two shown at the start, the
    // first round takes two steps and later ones four.
    if (_nextShowIndex >= static_cast<int32_t>(_showList.size())) {
      _currentRound += 1;
      _nextShowIndex = 0;
    }
    if (stop) ShowResult();
    // One step a frame: going on after slot 0 wrapped would push the freshly centred slot 1 off
    // the centre again.
    break;
  }
}

void PrizeController::ShowResult() {
  _state = State::End;
  StartCoroutine(CloseLater());
  if (engine::AudioSource* roll = _rollAudioSource.Get()) roll->Stop();
  if (engine::AudioSource* result = _resultAudioSource.Get()) result->Play();
  if (_currentPrize == _maxPrize)
    if (engine::Image* light = _light.Get()) light->gameObject()->SetActive(true);
  if (engine::Text* won = _wonText.Get()) {
    const LocalizationManager* l10n = LocalizationManager::instance();
    const int64_t gems = SaturatingCast::Mul(gemsToMultiply, static_cast<int64_t>(_currentPrize));
    std::string format = l10n ? l10n->GetText("Prize_Won") : std::string();
    if (format.empty()) format = "+{0}";  // without the language file: the number alone
    won->SetText(engine::Format(format, engine::FormatGrouped(gems)));
  }
  _flash = StartCoroutine(Flash());
}

engine::Routine PrizeController::Flash() {
  float t = 0;
  while (_state != State::Wait) {
    t += 2.0f * engine::Time::deltaTime();
    // The fraction climbs from 0 to 1 twice a second and then jumps back. At t = 1.25 it is 0.25,
    // which gives a default red of 1 - 0.25 * 0.5 = 0.875.
    const float f = t - std::floor(t);
    const engine::Color c(
        _beginColor.r + f * (_endColor.r - _beginColor.r), _beginColor.g + f * (_endColor.g - _beginColor.g),
        _beginColor.b + f * (_endColor.b - _beginColor.b), _beginColor.a + f * (_endColor.a - _beginColor.a));
    for (auto& bg : _numberBgs)
      if (engine::Image* img = bg.Get()) img->SetColor(c);
    co_await engine::NextFrame();
  }
}

engine::Routine PrizeController::CloseLater() {
  co_await engine::WaitForSeconds(_waitDuration);
  StopCoroutine(_flash);  // the backgrounds keep their last colour
  Hide();
}

void PrizeController::Hide() {
  // A turning reel cannot be closed; ShowResult schedules the closing once it has stopped.
  if (_state == State::PlayPrizeAnimaion) return;
  // Taken out and cleared first, so a second Hide, such as the delayed one after a manual close,
  // cannot pay twice.
  std::function<void(int32_t)> callback = std::move(_retCallback);
  _retCallback = nullptr;
  BaseAnimationController* panel = _animationController.Get();
  _state = State::Wait;
  if (!panel) {
    if (callback) callback(_currentPrize);
    return;
  }
  engine::Ref<BaseAnimationController> panelRef = panel;
  // Copied, because a new Show sets the member back to 0.
  const int32_t prize = _currentPrize;
  panel->outFinishAction = [panelRef, callback, prize] {
    if (panelRef) panelRef->outFinishAction = nullptr;
    if (callback) callback(prize);
  };
  panel->Out(nullptr);
}

void PrizeController::RemapRefs(const engine::CloneMap& map) {
  map.Remap(_animationController);
  for (auto& r : _items) map.Remap(r);
  for (auto& r : _texts) map.Remap(r);
  map.Remap(_rollAudioSource);
  map.Remap(_resultAudioSource);
  map.Remap(_light);
  map.Remap(_wonText);
  for (auto& r : _numberBgs) map.Remap(r);
}
