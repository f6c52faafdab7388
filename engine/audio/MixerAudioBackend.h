#pragma once
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

/// Plays through SDL_mixer. Every sound is a chunk on a mixer channel; channel 0 is kept for
/// music. Clips are converted to the device format once per pitch and cached (the mixer has no
/// pitch control, so a pitch is a resampled copy). The listener volume is the mixer's master
/// volume, which scales music too.
class MixerAudioBackend : public AudioBackend {
 public:
  /// Opens the audio device; nullptr (with a log line) when it cannot.
  static std::unique_ptr<MixerAudioBackend> Open();
  ~MixerAudioBackend() override;

  VoiceId Play(const VoiceRequest& request) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  void SetVolume(VoiceId voice, float volume) override;
  void StopAll() override;
  void SetListenerVolume(float volume) override;

  size_t cachedChunks() const { return cache_.size(); }

 private:
  struct Chunk;
  struct CacheEntry {
    std::weak_ptr<const AudioClip> clip;
    std::shared_ptr<Chunk> chunk;
    uint64_t lastUse = 0;
  };
  struct Channel {
    VoiceId voice = 0;
    std::shared_ptr<Chunk> chunk;  // keeps the samples alive while the channel plays them
  };
  MixerAudioBackend(int frequency, uint16_t format, int channels);
  std::shared_ptr<Chunk> ChunkFor(const AudioClipRef& clip, float pitch);
  int ChannelOf(VoiceId voice) const;

  int frequency_;
  uint16_t format_;
  int outputChannels_;
  std::vector<Channel> channels_;
  std::map<std::pair<const AudioClip*, int>, CacheEntry> cache_;
  uint64_t useCounter_ = 0;
};

}  // namespace engine
