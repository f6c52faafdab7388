#pragma once
#include <deque>
#include <optional>
#include <string>

#include "Tools/Singleton/SceneSingleton.h"
#include "engine/core/Object.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Text;
}  // namespace engine

/// Short messages shown one at a time: the bar fades in, stays for the message's time and fades
/// out; messages that arrive meanwhile wait their turn. Runs on scaled time, so it stands still
/// while the game is paused.
class MessageBar : public SceneSingleton<MessageBar> {
 public:
  struct Message {
    std::string text;
    /// Seconds the message stays fully shown.
    float time = 0.0f;
  };
  enum class State_E { None = 0, Appear = 1, Show = 2, Disappear = 3 };

  /// The bar's container: shown while messages are queued, hidden when the bar is idle.
  engine::Ref<engine::GameObject> _parent;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  engine::Ref<engine::Text> _text;
  /// Seconds of each fade.
  float _appearTime = 0.4f;

  /// Queues a message; it shows in a later frame, after the ones queued before it.
  void AddToQueue(const std::string& text, float time);

  void Update() override;

  State_E state() const { return _state; }
  size_t queuedCount() const { return _list.size(); }
  const std::optional<Message>& currentMessage() const { return _currentMsg; }

 private:
  void ShowNext();
  void SetAlpha(float alpha);

  std::deque<Message> _list;
  State_E _state = State_E::None;
  /// Scaled engine time at which the shown message starts to fade out.
  double _timer = 0.0;
  std::optional<Message> _currentMsg;
};
