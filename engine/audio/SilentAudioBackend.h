#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

/// Plays nothing but keeps time: a voice plays for its clip's length at its pitch (for ever when
/// looped), advanced by Update. Records every call, so tests can check what would be heard.
class SilentAudioBackend : public AudioBackend {
 public:
  struct Voice {
    VoiceId id = 0;
    AudioClipRef clip;
    std::string clipName;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool music = false;
    /// Seconds the sound lasts at its pitch.
    float duration = 0.0f;
    float elapsed = 0.0f;
  };
  struct Call {
    enum class Kind { Play, Stop, SetVolume, Listener } kind;
    VoiceId voice = 0;
    std::string clipName;
    float volume = 0.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool music = false;
  };

  VoiceId Play(const VoiceRequest& request) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  void SetVolume(VoiceId voice, float volume) override;
  void StopAll() override;
  void SetListenerVolume(float volume) override;
  void Update(float dt) override;
  bool audible() const override { return false; }

  const std::vector<Call>& calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }
  const std::vector<Voice>& playing() const { return voices_; }
  const Voice* Find(VoiceId voice) const;
  /// The music voice playing now, or nullptr.
  const Voice* music() const;
  float listenerVolume() const { return listener_; }
  /// What the ear would get from a voice: its volume times the listener volume (0 when stopped).
  float EffectiveVolume(VoiceId voice) const;

 private:
  std::vector<Voice> voices_;
  std::vector<Call> calls_;
  float listener_ = 1.0f;
};

}  // namespace engine
