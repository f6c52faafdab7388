#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

/// Base of every screen panel. A panel is shown with In() and hidden with Out(nextPanel); a change
/// of screen is always `current.Out(next)`: the current panel plays out, deactivates, and only then
/// brings in the next one. Screens attach one-shot work through the four action fields; the panel
/// never clears them, so a field left set runs again at every In or Out. The base animates
/// nothing: its In never finishes and its Out never deactivates the panel.
class BaseAnimationController : public engine::Component {
 public:
  ENGINE_CLONEABLE(BaseAnimationController)

  /// Run by In after the panel is activated, before the in-animation starts.
  std::function<void()> inStartAction;
  /// Run when the in-animation has finished.
  std::function<void()> inFinishAction;
  /// Run by Out before the out-animation starts.
  std::function<void()> outStartAction;
  /// Run after the panel has been deactivated, before the next panel comes in.
  std::function<void()> outFinishAction;

  /// Seconds of the panel's tweens.
  float _duration = 0.4f;
  /// Start delay of the second wave of tweens in the panels that stagger.
  float _delay = 0.05f;
  engine::Ease _easeType = engine::Ease::BackInOut;

  /// Creation hook.
  void Awake() override {}

  virtual void In();
  /// `nextPanel` may be null: then nothing comes in after this panel.
  virtual void Out(engine::GameObject* nextPanel);

 protected:
  virtual void OnInStart() {}
  virtual void OnOutStart(engine::GameObject* /*nextPanel*/) {}

  void OnInFinish();
  void OnOutFinish(engine::GameObject* nextPanel);

  /// Wraps a tween completion so it does nothing once this panel is gone.
  std::function<void()> Guarded(std::function<void()> fn);
  /// The same for a completion that ends in OnOutFinish(nextPanel); a next panel destroyed
  /// meanwhile is treated as none.
  std::function<void()> FinishOut(engine::GameObject* nextPanel);

  /// Slides `element` to the anchored position `to` over `_duration` with `_easeType`, starting
  /// after `delay`; `done` (may be empty) runs on completion, or at once when the element is
  /// missing, so a panel with a missing element still finishes.
  engine::Tween SlideTo(const engine::Ref<engine::RectTransform>& element, glm::vec2 to, float delay,
                        std::function<void()> done = {});

  /// Runs an action field; a copy is called, so the action may clear or replace its own field.
  static void RunAction(const std::function<void()>& action);
};
