#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

/// Kept in the scenes with its reference; adapts nothing (the safe-zone adapter does that work).
class IphoneXUIAdapter : public engine::Component {
 public:
  ENGINE_CLONEABLE(IphoneXUIAdapter)

  engine::Ref<engine::RectTransform> _rootPanelRectTransform;

  /// Never true; nothing asks.
  bool IsIphoneX() const { return false; }

  void RemapRefs(const engine::CloneMap& map) override { map.Remap(_rootPanelRectTransform); }
};
