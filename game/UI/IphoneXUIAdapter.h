#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

/// A placeholder the menu scenes still carry on their root panel, kept so they keep their parts;
/// it adapts nothing (SafeArea and the safe-zone adapter do that work).
class IphoneXUIAdapter : public engine::Component {
 public:
  ENGINE_CLONEABLE(IphoneXUIAdapter)

  engine::Ref<engine::RectTransform> _rootPanelRectTransform;

  /// Never true; nothing asks.
  bool IsIphoneX() const { return false; }

  void RemapRefs(const engine::CloneMap& map) override { map.Remap(_rootPanelRectTransform); }
};
