#pragma once
#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {

/// One pointer (a finger, or the mouse) as the UI system follows it. Positions are screen
/// points (y up, pixels of the 1080x1920 surface).
struct PointerEventData {
  /// Fingers count from 0; the mouse is -1.
  int pointerId = 0;
  glm::vec2 position{0.0f};
  glm::vec2 delta{0.0f};
  glm::vec2 pressPosition{0.0f};
  /// The object under the pointer when the event was made.
  Ref<GameObject> hit;
  /// The object that took the press (gets the release and, if still under the pointer, the click).
  Ref<GameObject> pointerPress;
  /// The object that takes a drag started by this press.
  Ref<GameObject> pointerDrag;
  bool pressed = false;
  bool dragging = false;
  bool eligibleForClick = false;
  /// A drag starts only after the pointer moved this far, unless a handler turns it off.
  bool useDragThreshold = true;
};

// Components take pointer events by deriving from these; the event goes to the first object,
// from the one hit up through its parents, that has an enabled component of the kind.
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};

}  // namespace engine
