#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

/// Shows `_obj` only in one language (hides it in the others) when created, then removes itself.
class ActiveObjectByLanguage : public engine::Component {
 public:
  ENGINE_CLONEABLE(ActiveObjectByLanguage)

  /// May be unset.
  engine::Ref<engine::GameObject> _obj;
  /// The language index in which `_obj` is shown.
  int defaultLanguageId = 0;

  void Awake() override;
  void RemapRefs(const engine::CloneMap& map) override;
};
