/*
 * Counts quick repeats and turns the count into a pitch. Play starts the sound and pushes the
 * deadline forward, and Update ends the combo once that deadline passes without another Play.
 */
#include "Tools/PlayComboAudio.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Template.h"

void PlayComboAudio::Play() {
  _playing = true;
  SetEnabled(true);
  _finishTimer = engine::Time::timeAsDouble() + _comboInterval;
  // With no steps configured the first play is already at the top.
  float step = _maxCombo > 0 ? static_cast<float>(_comboIndex) / static_cast<float>(_maxCombo) : 1.0f;
  // With the defaults, successive plays get pitch 1, 1.33, 1.67 and 2, then stay at 2.
  float pitch = 1.0f + std::clamp(step, 0.0f, 1.0f) * (_maxPitch - 1.0f);
  _comboIndex += 1;
  if (engine::AudioSource* source = _audioSource.Get()) {
    source->pitch = pitch;
    source->Play();
  }
}

void PlayComboAudio::Update() {
  if (!_playing) {
    SetEnabled(false);
    return;
  }
  if (engine::Time::timeAsDouble() >= _finishTimer) {
    SetEnabled(false);
    _playing = false;
    _comboIndex = 0;
    // Raised after the reset, so a listener that calls Play opens a new combo that stays open.
    _onFinished.Raise();
  }
}

void PlayComboAudio::RemapRefs(const engine::CloneMap& map) { map.Remap(_audioSource); }
