#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr int kMusicChannel = 0;
constexpr int kStartChannels = 32;
constexpr int kMaxChannels = 128;
constexpr size_t kMaxCachedChunks = 256;
// Maps 0..1 to the mixer's integer range, with MIX_MAX_VOLUME being 128: 0.5 gives 64, and 1.7 is
// clamped to 128.
int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

struct MixerAudioBackend::Chunk {
  std::vector<uint8_t> data;
  Mix_Chunk* chunk = nullptr;
  // This body runs before `data` is destroyed, so the mixer lets go of the chunk while its samples
  // still exist.
  ~Chunk() {
    if (chunk) Mix_FreeChunk(chunk);  // a quick-loaded chunk does not free `data`
  }
};

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("Audio unavailable, playing silently: ") + SDL_GetError());
    return nullptr;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    Log::Warning(std::string("Audio unavailable, playing silently: ") + Mix_GetError());
    // SDL's audio stays started: stopping it now would wait for its device watcher thread,
    // which sleeps in steps of a tenth of a second, and hold the first frame back that long.
    // The watcher costs nothing to keep, and the process's end takes it.
    return nullptr;
  }
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  Mix_AllocateChannels(kStartChannels);
  Mix_ReserveChannels(1);  // channel 0: music
  return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend(frequency, format, channels));
}

MixerAudioBackend::MixerAudioBackend(int frequency, uint16_t format, int channels)
    : frequency_(frequency), format_(format), outputChannels_(channels), channels_(kStartChannels) {}

MixerAudioBackend::~MixerAudioBackend() {
  // Order matters: playback stops first, then the chunks are released while the mixer is still
  // open, and the device closes last.
  Mix_HaltChannel(-1);
  channels_.clear();
  cache_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<MixerAudioBackend::Chunk> MixerAudioBackend::ChunkFor(const AudioClipRef& clip, float pitch) {
  // Pitch is keyed in thousandths, so 1.25 becomes 1250 and 1.2501 shares that entry.
  const int key = static_cast<int>(std::lround(pitch * 1000.0f));
  auto id = std::make_pair(clip.get(), key);
  auto it = cache_.find(id);
  // The key holds a bare address, which a new clip may reuse after the old one is freed. The weak
  // pointer then no longer matches, and the entry is rebuilt.
  if (it != cache_.end() && it->second.clip.lock() == clip) {
    it->second.lastUse = ++useCounter_;
    return it->second.chunk;
  }
  AudioClip pitched = key == 1000 ? AudioClip() : clip->Resampled(static_cast<float>(key) / 1000.0f);
  const std::vector<float>& source = key == 1000 ? clip->samples : pitched.samples;
  if (source.empty()) return nullptr;

  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, clip->sampleRate, format_, static_cast<Uint8>(outputChannels_),
                        frequency_) < 0) {
    Log::Error("Audio clip \"" + clip->name + "\" not converted: " + SDL_GetError());
    return nullptr;
  }
  auto chunk = std::make_shared<Chunk>();
  const size_t bytes = source.size() * sizeof(float);
  cvt.len = static_cast<int>(bytes);
  // SDL converts in place and may need len_mult times the input size on the way, so the buffer is
  // enlarged first and cut to the real length afterwards.
  chunk->data.resize(bytes * static_cast<size_t>(std::max(cvt.len_mult, 1)));
  std::memcpy(chunk->data.data(), source.data(), bytes);
  if (cvt.needed) {
    cvt.buf = chunk->data.data();
    if (SDL_ConvertAudio(&cvt) != 0) {
      Log::Error("Audio clip \"" + clip->name + "\" not converted: " + SDL_GetError());
      return nullptr;
    }
    chunk->data.resize(static_cast<size_t>(cvt.len_cvt));
  } else {
    chunk->data.resize(bytes);
  }
  // The mixer keeps a pointer into `data` instead of copying it, so the vector must not be resized
  // from here on.
  chunk->chunk = Mix_QuickLoad_RAW(chunk->data.data(), static_cast<Uint32>(chunk->data.size()));
  if (!chunk->chunk) {
    Log::Error("Audio clip \"" + clip->name + "\" not loaded: " + Mix_GetError());
    return nullptr;
  }

  if (cache_.size() >= kMaxCachedChunks) {  // drop the least recently used
    auto oldest = std::min_element(cache_.begin(), cache_.end(),
                                   [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
    cache_.erase(oldest);
  }
  cache_[id] = {clip, chunk, ++useCounter_};
  return chunk;
}

VoiceId MixerAudioBackend::Play(const VoiceRequest& r) {
  // Written as a negated comparison so that a NaN pitch is refused as well.
  if (!r.clip || r.clip->samples.empty() || !(r.pitch > 0.0f)) return 0;
  std::shared_ptr<Chunk> chunk = ChunkFor(r.clip, r.pitch);
  if (!chunk) return 0;
  const int loops = r.loop ? -1 : 0;
  int channel;
  if (r.music) {
    Mix_HaltChannel(kMusicChannel);
    channel = Mix_PlayChannel(kMusicChannel, chunk->chunk, loops);
  } else {
    channel = Mix_PlayChannel(-1, chunk->chunk, loops);
    // With no free channel the pool doubles, 32 to 64 to 128, and channels_ grows with it to keep
    // the indexes equal.
    if (channel < 0 && static_cast<int>(channels_.size()) < kMaxChannels) {
      int more = std::min(kMaxChannels, static_cast<int>(channels_.size()) * 2);
      Mix_AllocateChannels(more);
      channels_.resize(static_cast<size_t>(more));
      channel = Mix_PlayChannel(-1, chunk->chunk, loops);
    }
  }
  if (channel < 0 || channel >= static_cast<int>(channels_.size())) {
    Log::Warning("Sound \"" + r.clip->name + "\" dropped: " + Mix_GetError());
    return 0;
  }
  Mix_Volume(channel, MixVolume(r.volume));
  VoiceId id = NextVoiceId();
  // Overwriting the entry may release the last reference to the channel's earlier chunk, so it
  // happens after the mixer has moved on to the new one.
  channels_[static_cast<size_t>(channel)] = {id, std::move(chunk)};
  return id;
}

int MixerAudioBackend::ChannelOf(VoiceId voice) const {
  // Idle entries hold id 0, so a search for 0 would wrongly match the first of them.
  if (!voice) return -1;
  for (size_t i = 0; i < channels_.size(); ++i)
    if (channels_[i].voice == voice) return static_cast<int>(i);
  return -1;
}

void MixerAudioBackend::Stop(VoiceId voice) {
  int c = ChannelOf(voice);
  if (c < 0) return;
  Mix_HaltChannel(c);
  // Only the id is cleared; the chunk reference stays until the channel is used again.
  channels_[static_cast<size_t>(c)].voice = 0;
}

bool MixerAudioBackend::IsPlaying(VoiceId voice) const {
  int c = ChannelOf(voice);
  // A sound that ended by itself keeps its id in channels_, so the mixer has to be asked too.
  return c >= 0 && Mix_Playing(c) != 0;
}

void MixerAudioBackend::SetVolume(VoiceId voice, float volume) {
  int c = ChannelOf(voice);
  if (c >= 0) Mix_Volume(c, MixVolume(volume));
}

void MixerAudioBackend::StopAll() {
  Mix_HaltChannel(-1);
  for (Channel& c : channels_) c.voice = 0;
}

void MixerAudioBackend::SetListenerVolume(float volume) { Mix_MasterVolume(MixVolume(volume)); }

}  // namespace engine
