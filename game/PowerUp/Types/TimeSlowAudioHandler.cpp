/*
 * Plays clips in rotation at a quickening pace through an object of its own. Start creates that
 * object and sets the first due time, Tick plays when due and then updates the gap, and Stop
 * destroys the object.
 */
#include "PowerUp/Types/TimeSlowAudioHandler.h"

#include <algorithm>

#include "engine/core/Engine.h"

float TimeSlowAudioHandler::IntervalAt(float maxInterval, float minInterval, float runTime, float duration) {
  // Linear from the longest gap to the shortest: from 0.4 to 0.2, 4 seconds into 8 gives 0.3. The
  // clamp holds the shortest gap once the duration has passed.
  const float k = duration > 0.0f ? std::clamp(runTime / duration, 0.0f, 1.0f) : 1.0f;
  return maxInterval + (minInterval - maxInterval) * k;
}

void TimeSlowAudioHandler::Start(float duration) {
  // A restart without a stop in between must not leave the old player behind.
  if (engine::GameObject* old = _gameObject.Get()) engine::Destroy(old);
  engine::GameObject* go = engine::Engine::Current().CreateObject("TimeSlowAudioHandler");
  _gameObject.Reset(go);
  _audioSource.Reset(go->AddComponent<engine::AudioSource>());
  _duration = duration;
  _index = 0;
  _timer = engine::Time::time() + _delay;
}

void TimeSlowAudioHandler::Tick() {
  if (_timer <= engine::Time::time()) playAudio();
  _runTime += engine::Time::deltaTime();
  _interval = IntervalAt(_maxInterval, _minInterval, _runTime, _duration);
}

void TimeSlowAudioHandler::playAudio() {
  // Uses the gap worked out by an earlier Tick, since Tick updates it after playing.
  _timer = engine::Time::time() + _interval;
  if (_audioClip.empty()) return;
  if (engine::AudioSource* source = _audioSource.Get()) source->PlayOneShot(_audioClip[static_cast<size_t>(_index)]);
  _index = (_index + 1) % static_cast<int>(_audioClip.size());
}

void TimeSlowAudioHandler::Stop() {
  if (engine::AudioSource* source = _audioSource.Get()) source->Stop();
  if (engine::GameObject* go = _gameObject.Get()) engine::Destroy(go);
  // Emptied handles make a second Stop do nothing, as when OnDestroy follows EndEffect.
  _gameObject.Reset();
  _audioSource.Reset();
}
