#pragma once
#include <cstdint>
#include <map>

union SDL_Event;

namespace engine {

/// Turns SDL mouse and finger events into Input touches. The left mouse button is a finger.
/// SDL makes a mouse event for every finger event and (with its default hints) the reverse;
/// those synthesised copies are dropped here so one press never counts twice.
/// Each physical finger (or the mouse) gets the lowest finger id that is free.
class SdlInput {
 public:
  /// True when the event was an input event (handled or deliberately dropped).
  bool Handle(const SDL_Event& event);
  /// Ends every press in progress (the window lost focus: the release may never arrive).
  void CancelAll();
  int pressesInProgress() const { return static_cast<int>(fingers_.size()) + (mouseFinger_ >= 0 ? 1 : 0); }

 private:
  int FreeId() const;
  std::map<int64_t, int> fingers_;  // SDL finger id -> our finger id
  int mouseFinger_ = -1;
};

}  // namespace engine
