#pragma once
#include <vector>

#include "engine/core/Object.h"

class GameEventListener;

/// A shared event asset: raisers and answering listeners share only this object.
class GameEvent {
 public:
  GameEvent() = default;
  virtual ~GameEvent() = default;
  GameEvent(const GameEvent&) = delete;
  GameEvent& operator=(const GameEvent&) = delete;

  /// Calls every registered listener once, the last registered first. Listeners removed during
  /// the raise are not called if their turn has not come; listeners added during it wait for the
  /// next raise.
  virtual void Raise();
  /// Appends the listener unless it is already registered.
  virtual void RegisterListener(GameEventListener* listener);
  /// Removes the listener if registered.
  virtual void UnregisterListener(GameEventListener* listener);

  bool IsRegistered(const GameEventListener* listener) const;
  /// Registration order; weak handles, so a listener torn down without OnDisable never dangles.
  const std::vector<engine::Ref<GameEventListener>>& eventListeners() const { return _eventListeners; }

 private:
  std::vector<engine::Ref<GameEventListener>> _eventListeners;
};
