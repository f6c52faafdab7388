/*
 * Shows one reusable pop-up driven by three tweens: a swing, a colour flash and a rise. The rise
 * sets the lifetime, since its completion stops the other two and hides the object.
 */
#include "UI/Gems/GemNumberAnimationController.h"

#include <string>

#include "Collectable/Gem/Gem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

// The swing and the flash loop, so they are ended here in case the controller goes before the rise
// completes.
void GemNumberAnimationController::OnDestroy() {
  _tween1.Destroy();
  _swing.Destroy();
  _rise.Destroy();
}

void GemNumberAnimationController::Play() {
  // The object is made on first use and its label and rectangle are kept for later plays.
  if (!_animationRoot) {
    engine::GameObject* made = CreateUIObject(_animationTemplate);
    if (!made) {
      engine::Log::Warning("GemNumberAnimationController: no pop-up template; nothing shown");
      return;
    }
    _animationRoot.Reset(made);
    _number.Reset(made->GetComponentInChildren<engine::Text>(true));
    _rootRect.Reset(engine::RectTransform::Of(made));
  }
  engine::GameObject* root = _animationRoot.Get();
  // Must come before the rise is set up, which starts from the anchored position read below.
  AlignObjectWithGem(root->transform());
  engine::Text* number = _number.Get();
  if (number) number->SetText("+" + std::to_string(_gem ? _gem->value() : 0));
  // A new play takes over from a pop-up still rising.
  _tween1.Destroy();
  _swing.Destroy();
  _rise.Destroy();
  root->SetActive(true);

  // Starting at the positive angle makes the swing symmetric: 15 to -15 degrees and back by
  // default.
  root->transform().SetLocalEulerAngles({0.0f, 0.0f, _rotateAngle});
  _swing = engine::Tweens::RotateEuler(root->transform(), {0.0f, 0.0f, -_rotateAngle}, _rotateDuration)
               .SetLoops(-1, engine::LoopType::PingPong);
  if (number) {
    number->SetColor(_startColor);
    _tween1 = engine::Tweens::Color(*number, _endColor, _changeColorDuration).SetLoops(-1, engine::LoopType::PingPong);
  }
  if (engine::RectTransform* rect = _rootRect.Get()) {
    glm::vec2 from = rect->anchoredPosition();
    engine::Ref<GemNumberAnimationController> self = this;
    // Speed times duration gives the height: 100 over 2 seconds rises 200 units.
    _rise = engine::Tweens::AnchoredPosition(*rect, {from.x, from.y + _moveSpeed * _moveDuration}, _moveDuration)
                .OnComplete([self] {
                  GemNumberAnimationController* me = self.Get();
                  if (!me) return;
                  me->_tween1.Destroy();
                  me->_swing.Destroy();
                  if (engine::GameObject* go = me->_animationRoot.Get()) go->SetActive(false);
                });
  }
}
