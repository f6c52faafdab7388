#include "Common/GameEvent.h"

#include <algorithm>

#include "Common/GameEventListener.h"

void GameEvent::Raise() {
  // Walk a copy: a response may enable or disable any listener, including this one, without the
  // walk skipping, repeating or running past the end.
  const std::vector<engine::Ref<GameEventListener>> snapshot = _eventListeners;
  for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
    GameEventListener* listener = it->Get();
    if (listener && IsRegistered(listener)) listener->OnEventRaised();
  }
}

void GameEvent::RegisterListener(GameEventListener* listener) {
  if (!listener || IsRegistered(listener)) return;
  _eventListeners.emplace_back(listener);
}

void GameEvent::UnregisterListener(GameEventListener* listener) {
  if (!listener) return;
  auto it = std::find_if(_eventListeners.begin(), _eventListeners.end(),
                         [listener](const engine::Ref<GameEventListener>& r) { return r.Get() == listener; });
  if (it != _eventListeners.end()) _eventListeners.erase(it);
}

bool GameEvent::IsRegistered(const GameEventListener* listener) const {
  return std::any_of(_eventListeners.begin(), _eventListeners.end(),
                     [listener](const engine::Ref<GameEventListener>& r) { return r.Get() == listener; });
}
