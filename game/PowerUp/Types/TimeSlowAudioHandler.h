#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

/// The clock-like ticking of the time slow: clips played in turn, the gap shrinking from
/// `_maxInterval` to `_minInterval` over the power-up's duration, so the end is heard coming.
class TimeSlowAudioHandler {
 public:
  std::vector<engine::AudioClipRef> _audioClip;
  float _minInterval = 0.2f;
  float _maxInterval = 0.4f;
  /// Wait before the first tick.
  float _delay = 0.2f;

  /// Makes the object that plays the ticks. The run time is kept, so a restart goes on at the pace
  /// it had reached.
  void Start(float duration);
  void Tick();
  void playAudio();
  void Stop();

  float runTime() const { return _runTime; }
  float interval() const { return _interval; }
  int index() const { return _index; }
  engine::GameObject* gameObject() const { return _gameObject.Get(); }

  /// The gap after `runTime` seconds of a `duration`-long ticking; a duration of 0 is at its end.
  static float IntervalAt(float maxInterval, float minInterval, float runTime, float duration);

 private:
  engine::Ref<engine::GameObject> _gameObject;
  engine::Ref<engine::AudioSource> _audioSource;
  float _timer = 0.0f;
  int _index = 0;
  float _runTime = 0.0f;
  float _interval = 0.0f;
  float _duration = 0.0f;
};
