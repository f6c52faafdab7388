#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/System.h"
#include "engine/render/Screen.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen in this frame. Positions are in screen space (logical pixels from
/// the bottom left, y up).
struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};
  glm::vec2 deltaPosition{0.0f};
  TouchPhase phase = TouchPhase::Began;
};

/// Touch and mouse input of the current frame (the mouse's left button acts as a finger).
/// Events from the platform (or injected by tests) are queued and applied when a frame begins
/// (InputSystem::BeginFrame), so every component sees the same state for the whole frame.
/// A touch that ends stays listed for one frame with phase Ended; a touch that begins and ends
/// between two frames shows Began, then Ended in the next frame, so no tap is lost.
class Input {
 public:
  static int touchCount();
  /// Touch i of this frame, in the order the fingers went down; a default touch when out of range.
  static Touch GetTouch(int index);
  static const std::vector<Touch>& touches();

  /// Button 0 is the pointer with finger id 0 (the mouse's left button or the first finger).
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  /// Last known pointer position in screen space (also follows a hovering mouse).
  static glm::vec3 mousePosition();

  /// Whether the back key (a phone's back button, Esc on a keyboard) went down this frame.
  static bool GetBackDown();

  /// The UI layer answers whether a pointer is over one of its elements.
  static void SetPointerOverUiQuery(std::function<bool(int pointerId)> query);
  static bool IsPointerOverUi(int pointerId);

  // --- feeding input (the platform, or tests) ---
  static void InjectTouchBegin(int fingerId, glm::vec2 screenPosition);
  static void InjectTouchMove(int fingerId, glm::vec2 screenPosition);
  static void InjectTouchEnd(int fingerId, glm::vec2 screenPosition);
  static void InjectTouchEnd(int fingerId);
  static void InjectTouchCancel(int fingerId);
  static void InjectPointerMove(glm::vec2 screenPosition);
  static void InjectBack();
  /// Applies the queued events: the start of a new input frame.
  static void NewFrame();
  /// Forgets all touches, queued events and the UI query (tests start clean).
  static void Reset();
};

/// Applies queued input at the start of every engine frame. Add it before other systems.
class InputSystem : public System {
 public:
  void BeginFrame() override { Input::NewFrame(); }
};

}  // namespace engine
