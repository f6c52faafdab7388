#pragma once
#include <memory>

#include "Common/GameEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

/// Answers a GameEvent with `Response` while enabled: registers on enable, unregisters on disable.
class GameEventListener : public engine::Component {
 public:
  GameEventListener() = default;
  explicit GameEventListener(std::shared_ptr<GameEvent> event) : Event(std::move(event)) {}
  ENGINE_CLONEABLE(GameEventListener)

  /// The asset listened to (scene wiring).
  std::shared_ptr<GameEvent> Event;
  /// What to do when the asset is raised (scene wiring).
  engine::Event<> Response;

  void OnEventRaised() { Response.Raise(); }

  void OnEnable() override {
    if (Event) Event->RegisterListener(this);
  }
  void OnDisable() override {
    if (Event) Event->UnregisterListener(this);
  }
};
