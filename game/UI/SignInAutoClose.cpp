#include "UI/SignInAutoClose.h"

#include "UI/Animations/SettingAnimationController.h"
#include "UI/SignInController.h"
#include "engine/core/Clock.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"

void SignInAutoClose::OnEnable() {
  _awardOpen = false;
  _left = -1.0f;
}

void SignInAutoClose::Update() {
  const SignInController* s = signIn.Get();
  if (!s) return;
  if (s->canSignIn) {
    _awardOpen = true;
    return;
  }
  if (!_awardOpen) return;
  if (_left < 0.0f) _left = delay;
  _left -= engine::Time::deltaTime();
  if (_left > 0.0f) return;
  _awardOpen = false;
  _left = -1.0f;
  if (engine::Button* button = close.Get()) {
    button->Invoke();
  } else if (SettingAnimationController* p = panel.Get()) {
    p->Out(nullptr);
  }
}

void SignInAutoClose::RemapRefs(const engine::CloneMap& map) { map.Remap(signIn, panel, close); }
