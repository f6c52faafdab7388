#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerEvents.h"

/// Raises `OnFingerDown` the moment a finger (or the pointer) goes down on this UI element,
/// rather than on a completed click. Releases, clicks and drags raise nothing.
class FingerDownHandler : public engine::Component, public engine::IPointerDownHandler {
 public:
  ENGINE_CLONEABLE(FingerDownHandler)

  /// What happens on touch (scene wiring).
  engine::Event<> OnFingerDown;

  void OnPointerDown(engine::PointerEventData& /*e*/) override { OnFingerDown.Raise(); }
};
