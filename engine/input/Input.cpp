#include "engine/input/Input.h"

#include <algorithm>

namespace engine {
namespace {

struct Event {
  enum class Kind { Begin, Move, End, Cancel, Hover } kind;
  int finger;
  glm::vec2 position;
  bool hasPosition;
};

struct Slot {
  Touch touch;
  // Position before this frame's events; deltaPosition is measured from here.
  glm::vec2 frameStart{0.0f};
  bool endPending = false;  // lifted in the frame it began: end next frame
  bool cancelPending = false;
};

struct InputState {
  std::vector<Event> queue;
  std::vector<Slot> slots;
  std::vector<Touch> touches;
  glm::vec2 pointer{0.0f};
  bool button0Down = false;
  bool button0Pressed = false;
  bool button0Released = false;
  /// Back presses queued for the next frame, and whether this frame has one.
  int backQueued = 0;
  bool backDown = false;
  std::function<bool(int)> uiQuery;
};

InputState& S() {
  static InputState s;
  return s;
}

// Skips finished touches, which keep their slot for one more frame, so a finger that lifts and
// lands again gets a new slot instead of reviving the old one.
Slot* Find(int finger) {
  for (Slot& s : S().slots)
    if (s.touch.fingerId == finger && s.touch.phase != TouchPhase::Ended && s.touch.phase != TouchPhase::Canceled)
      return &s;
  return nullptr;
}

void Push(Event e) { S().queue.push_back(e); }

}  // namespace

int Input::touchCount() { return static_cast<int>(S().touches.size()); }

Touch Input::GetTouch(int index) {
  const auto& t = S().touches;
  // The default Touch reads as finger 0 in phase Began, just like a real one, so check touchCount
  // first.
  if (index < 0 || index >= static_cast<int>(t.size())) return Touch{};
  return t[static_cast<size_t>(index)];
}

const std::vector<Touch>& Input::touches() { return S().touches; }

bool Input::GetMouseButton(int button) { return button == 0 && S().button0Down; }
bool Input::GetMouseButtonDown(int button) { return button == 0 && S().button0Pressed; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && S().button0Released; }
glm::vec3 Input::mousePosition() { return {S().pointer, 0.0f}; }

void Input::SetPointerOverUiQuery(std::function<bool(int)> query) { S().uiQuery = std::move(query); }
bool Input::IsPointerOverUi(int pointerId) { return S().uiQuery ? S().uiQuery(pointerId) : false; }

void Input::InjectTouchBegin(int fingerId, glm::vec2 p) { Push({Event::Kind::Begin, fingerId, p, true}); }
void Input::InjectTouchMove(int fingerId, glm::vec2 p) { Push({Event::Kind::Move, fingerId, p, true}); }
void Input::InjectTouchEnd(int fingerId, glm::vec2 p) { Push({Event::Kind::End, fingerId, p, true}); }
// Without a position the touch ends where it last was; the zeros are not read.
void Input::InjectTouchEnd(int fingerId) { Push({Event::Kind::End, fingerId, {0, 0}, false}); }
void Input::InjectTouchCancel(int fingerId) { Push({Event::Kind::Cancel, fingerId, {0, 0}, false}); }
void Input::InjectPointerMove(glm::vec2 p) { Push({Event::Kind::Hover, -1, p, true}); }

bool Input::GetBackDown() { return S().backDown; }

void Input::InjectBack() { ++S().backQueued; }

void Input::NewFrame() {
  InputState& s = S();
  // One press a frame: a second one queued in the same frame waits for the next.
  s.backDown = s.backQueued > 0;
  if (s.backQueued > 0) --s.backQueued;
  // Touches that ended last frame are gone now; the rest start the frame stationary.
  s.slots.erase(std::remove_if(s.slots.begin(), s.slots.end(),
                               [](const Slot& sl) {
                                 return sl.touch.phase == TouchPhase::Ended || sl.touch.phase == TouchPhase::Canceled;
                               }),
                s.slots.end());
  bool wasDown = s.button0Down;
  for (Slot& sl : s.slots) {
    sl.frameStart = sl.touch.position;
    if (sl.endPending || sl.cancelPending) {
      sl.touch.phase = sl.cancelPending ? TouchPhase::Canceled : TouchPhase::Ended;
      sl.endPending = sl.cancelPending = false;
    } else {
      sl.touch.phase = TouchPhase::Stationary;
    }
  }

  for (const Event& e : s.queue) {
    if (e.hasPosition && (e.kind == Event::Kind::Hover || e.finger == 0)) s.pointer = e.position;
    if (e.kind == Event::Kind::Hover) continue;
    Slot* sl = Find(e.finger);
    switch (e.kind) {
      case Event::Kind::Begin:
        if (sl) {  // a second "down" for a finger already down: treat as a move
          sl->touch.position = e.position;
          break;
        }
        s.slots.push_back({});
        s.slots.back().touch = Touch{e.finger, e.position, {0, 0}, TouchPhase::Began};
        s.slots.back().frameStart = e.position;
        break;
      case Event::Kind::Move:
        if (sl) sl->touch.position = e.position;
        break;
      case Event::Kind::End:
      case Event::Kind::Cancel: {
        if (!sl || sl->endPending || sl->cancelPending) break;
        if (e.hasPosition) sl->touch.position = e.position;
        bool cancel = e.kind == Event::Kind::Cancel;
        if (sl->touch.phase == TouchPhase::Began) {
          (cancel ? sl->cancelPending : sl->endPending) = true;
        } else {
          sl->touch.phase = cancel ? TouchPhase::Canceled : TouchPhase::Ended;
        }
        break;
      }
      case Event::Kind::Hover:
        break;
    }
  }
  s.queue.clear();

  s.touches.clear();
  bool down0 = false;
  for (Slot& sl : s.slots) {
    Touch& t = sl.touch;
    t.deltaPosition = t.phase == TouchPhase::Began ? glm::vec2(0.0f) : t.position - sl.frameStart;
    if (t.phase == TouchPhase::Stationary && t.deltaPosition != glm::vec2(0.0f)) t.phase = TouchPhase::Moved;
    s.touches.push_back(t);
    if (t.fingerId == 0 && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) down0 = true;
  }
  s.button0Down = down0;
  s.button0Pressed = down0 && !wasDown;
  s.button0Released = !down0 && wasDown;
  // A tap inside one frame: down now, up next frame.
  for (const Slot& sl : s.slots)
    if (sl.touch.fingerId == 0 && sl.touch.phase == TouchPhase::Began) s.button0Pressed = true;
}

void Input::Reset() {
  InputState& s = S();
  s.queue.clear();
  s.slots.clear();
  s.touches.clear();
  s.pointer = {0, 0};
  s.button0Down = s.button0Pressed = s.button0Released = false;
  s.backQueued = 0;
  s.backDown = false;
  s.uiQuery = nullptr;
}

}  // namespace engine
