#include "engine/platform/SdlInput.h"

#include <SDL.h>

#include <set>

#include "engine/input/Input.h"
#include "engine/render/Letterbox.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {
// Tries the named window, then the one under the mouse, then the one with the keyboard. The size
// is in window points, the unit of SDL's mouse positions, not in drawn pixels.
glm::vec2 WindowSize(uint32_t windowId) {
  int w = 0, h = 0;
  SDL_Window* window = SDL_GetWindowFromID(windowId);
  if (!window) window = SDL_GetMouseFocus();  // touches need not name their window
  if (!window) window = SDL_GetKeyboardFocus();
  if (window) SDL_GetWindowSize(window, &w, &h);
  // Without a window the events are taken as given in logical points.
  if (w <= 0 || h <= 0) return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  return {static_cast<float>(w), static_cast<float>(h)};
}
// Window points (y down) to screen space: undo the letterbox the drawing uses, then flip y.
glm::vec2 FromWindowPoint(uint32_t windowId, glm::vec2 point) {
  glm::vec2 logical = Letterbox::Fit(glm::ivec2(WindowSize(windowId))).ToLogical(point);
  // On a screen 1920 high, a point 100 below the top comes out at y 1820.
  return {logical.x, static_cast<float>(Screen::height()) - logical.y};
}
glm::vec2 FromLogical(uint32_t windowId, int x, int y) {
  return FromWindowPoint(windowId, {static_cast<float>(x), static_cast<float>(y)});
}
// Finger coordinates arrive normalised over the window.
glm::vec2 FromNormalised(uint32_t windowId, float x, float y) {
  // In a window 540 points wide, x 0.5 becomes 270.
  return FromWindowPoint(windowId, glm::vec2(x, y) * WindowSize(windowId));
}
}  // namespace

// Counts up from 0 to the first id held by neither a finger nor the mouse: with 0 and 2 taken it
// gives 1. Nothing is reserved, so the caller has to store the id before asking again.
int SdlInput::FreeId() const {
  std::set<int> used;
  for (auto& [sdl, id] : fingers_) used.insert(id);
  if (mouseFinger_ >= 0) used.insert(mouseFinger_);
  int id = 0;
  while (used.count(id)) ++id;
  return id;
}

bool SdlInput::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
      // Esc is the desktop's back key; a held key's repeats are not presses.
      if (e.key.keysym.sym != SDLK_ESCAPE && e.key.keysym.sym != SDLK_AC_BACK) return false;
      if (!e.key.repeat) Input::InjectBack();
      return true;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID) return true;  // copy of a finger event
      if (e.button.button != SDL_BUTTON_LEFT) return true;
      if (mouseFinger_ < 0) {
        mouseFinger_ = FreeId();
        Input::InjectTouchBegin(mouseFinger_, FromLogical(e.button.windowID, e.button.x, e.button.y));
      }
      return true;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID) return true;
      if (e.button.button != SDL_BUTTON_LEFT) return true;
      if (mouseFinger_ >= 0) {
        Input::InjectTouchEnd(mouseFinger_, FromLogical(e.button.windowID, e.button.x, e.button.y));
        mouseFinger_ = -1;
      }
      return true;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
      if (mouseFinger_ >= 0) {
        Input::InjectTouchMove(mouseFinger_, FromLogical(e.motion.windowID, e.motion.x, e.motion.y));
      } else {
        Input::InjectPointerMove(FromLogical(e.motion.windowID, e.motion.x, e.motion.y));
      }
      return true;
    case SDL_FINGERDOWN: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;  // copy of a mouse event
      if (fingers_.count(e.tfinger.fingerId)) return true;
      int id = FreeId();
      fingers_[e.tfinger.fingerId] = id;
      Input::InjectTouchBegin(id, FromNormalised(e.tfinger.windowID, e.tfinger.x, e.tfinger.y));
      return true;
    }
    case SDL_FINGERMOTION: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
      auto it = fingers_.find(e.tfinger.fingerId);
      if (it != fingers_.end())
        Input::InjectTouchMove(it->second, FromNormalised(e.tfinger.windowID, e.tfinger.x, e.tfinger.y));
      return true;
    }
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
      auto it = fingers_.find(e.tfinger.fingerId);
      if (it != fingers_.end()) {
        Input::InjectTouchEnd(it->second, FromNormalised(e.tfinger.windowID, e.tfinger.x, e.tfinger.y));
        fingers_.erase(it);
      }
      return true;
    }
    default:
      return false;
  }
}

// After this, a late move or release of the same finger finds no entry and is dropped, until it
// presses again.
void SdlInput::CancelAll() {
  for (auto& [sdl, id] : fingers_) Input::InjectTouchCancel(id);
  fingers_.clear();
  if (mouseFinger_ >= 0) Input::InjectTouchCancel(mouseFinger_);
  mouseFinger_ = -1;
}

}  // namespace engine
