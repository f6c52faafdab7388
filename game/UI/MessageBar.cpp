/*
 * Plays queued messages by a small state machine. Update starts a message only in None and begins
 * the fade-out once Show has run its time; the ends of the two fades make the other changes.
 */
#include "UI/MessageBar.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

void MessageBar::AddToQueue(const std::string& text, float time) {
  if (engine::GameObject* parent = _parent.Get()) parent->SetActive(true);
  _list.push_back({text, time});
}

void MessageBar::Update() {
  if (_state == State_E::None) {
    if (_list.empty()) {
      if (engine::GameObject* parent = _parent.Get()) parent->SetActive(false);
    } else {
      ShowNext();
    }
  }
  if (_state == State_E::Show && _timer < engine::Time::timeAsDouble()) {
    // Set before the fade starts, so the next frame does not start another.
    _state = State_E::Disappear;
    const float from = _canvasGroup ? _canvasGroup->alpha() : 1.0f;
    // A fade of this component, not of the group: without a group the bar still keeps time.
    engine::Tweens::Value(this, from, 0.0f, _appearTime, [this](float a) { SetAlpha(a); }).OnComplete([this] {
      _state = State_E::None;
    });
  }
}

void MessageBar::ShowNext() {
  _state = State_E::Appear;
  // Needs a non-empty queue, which Update checks before the call.
  _currentMsg = _list.front();
  _list.pop_front();
  if (engine::Text* label = _text.Get()) label->SetText(_currentMsg->text);
  SetAlpha(0.0f);
  engine::Tweens::Value(this, 0.0f, 1.0f, _appearTime, [this](float a) { SetAlpha(a); }).OnComplete([this] {
    _state = State_E::Show;
    // Counted from the end of the fade-in: fully shown at 10 s with a time of 2, the message
    // begins to fade after 12 s.
    _timer = engine::Time::timeAsDouble() + _currentMsg->time;
  });
}

void MessageBar::SetAlpha(float alpha) {
  if (engine::CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(alpha);
}
