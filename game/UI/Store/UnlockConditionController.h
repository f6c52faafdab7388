#pragma once
#include "UI/Animations/BaseAnimationController.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/ui/Text.h"

class ProductItem;

/// The store's small pop-up that tells how a locked character or theme unlocks.
class UnlockConditionController : public engine::Component {
 public:
  ENGINE_CLONEABLE(UnlockConditionController)

  engine::Ref<engine::Text> _conditionText;
  engine::Ref<BaseAnimationController> _animationController;

  void Show(ProductItem* item);
  /// The close button.
  void Back();

  void RemapRefs(const engine::CloneMap& map) override { map.Remap(_conditionText, _animationController); }
};
