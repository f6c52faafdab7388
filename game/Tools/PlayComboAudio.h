#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

/// A sound whose pitch rises while it is played again and again within a short window of game
/// time. The component runs each frame only while a combo is open.
class PlayComboAudio : public engine::Component {
 public:
  ENGINE_CLONEABLE(PlayComboAudio)

  engine::Ref<engine::AudioSource> _audioSource;
  /// Seconds after a play during which the combo stays open.
  float _comboInterval = 0.5f;
  float _maxPitch = 2.0f;
  /// Steps to the top pitch.
  int _maxCombo = 3;
  /// Raised when a combo ends.
  engine::Event<> _onFinished;

  /// Plays one step of the combo.
  void Play();

  void OnEnable() override { _comboIndex = 0; }
  void Update() override;
  void RemapRefs(const engine::CloneMap& map) override;

  int comboIndex() const { return _comboIndex; }
  bool playing() const { return _playing; }

 private:
  double _finishTimer = 0;
  int _comboIndex = 0;
  bool _playing = false;
};
