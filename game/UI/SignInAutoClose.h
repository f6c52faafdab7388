#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class SettingAnimationController;
class SignInController;

namespace engine {
class Button;
}

/// Sends the sign-in pop-up out a moment after today's award has been taken (plainly or
/// doubled), so the player sees the gems land in the wallet over the menu. Making up a missed
/// day leaves it open: there may be more to make up.
class SignInAutoClose : public engine::Component {
 public:
  ENGINE_CLONEABLE(SignInAutoClose)

  engine::Ref<SignInController> signIn;
  engine::Ref<SettingAnimationController> panel;
  /// The pop-up's close button: pressed rather than the panel sent out, so that whatever closing
  /// brings back (the menu the pop-up was opened from) comes back here too.
  engine::Ref<engine::Button> close;
  /// Seconds between the award and the pop-up going out (game time).
  float delay = 1.0f;

  void OnEnable() override;
  void Update() override;
  void RemapRefs(const engine::CloneMap& map) override;

 private:
  bool _awardOpen = false;
  float _left = -1.0f;
};
