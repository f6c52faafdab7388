/*
 * Tests audio from generated samples up to playback. The AudioTest cases run sources, music and
 * listener volume against a silent backend that records calls, with time moved by hand through
 * Run. The synth and clip library cases need no engine, and the last case plays through the real
 * mixer. Backend, music, listener volume and clip library are process-wide, so the tests put them
 * back when they finish.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSynth.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/Music.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

using namespace engine;
using Kind = SilentAudioBackend::Call::Kind;

namespace {

// Makes a 440 Hz tone to stand for a sound. The name is set before the clip becomes const, and the
// backend and log checks look for it.
AudioClipRef Clip(const char* name, float seconds) {
  AudioClip c = AudioSynth::Tone(440, seconds);
  c.name = name;
  return std::make_shared<const AudioClip>(std::move(c));
}

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Installed before the audio system and the source are created, so both find the silent
    // backend.
    AudioBackend::SetCurrent(&backend);
    AudioListener::SetVolume(1.0f);
    engine.AddSystem<AudioSystem>();
    source = engine.CreateObject("speaker")->AddComponent<AudioSource>();
  }
  // Music is stopped while its backend is still current. The pointer is cleared last, since the
  // backend dies with the fixture.
  void TearDown() override {
    Music::Stop();
    AudioListener::SetVolume(1.0f);
    AudioBackend::SetCurrent(nullptr);
  }
  // Advances in steps of 10 ms. Rounding keeps float error from dropping a step, so 0.4 seconds is
  // 40 ticks.
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 100)); ++i) engine.Tick(0.01f);
  }
  int Count(Kind kind) const {
    int n = 0;
    // The comparison adds 1 for each recorded call of the wanted kind.
    for (auto& c : backend.calls()) n += c.kind == kind;
    return n;
  }

  // Declared before the engine and therefore destroyed after it.
  SilentAudioBackend backend;
  Engine engine;
  AudioSource* source = nullptr;
};

}  // namespace

TEST_F(AudioTest, PitchResamplesTheClipAndChangesItsLength) {
  AudioClipRef clip = Clip("beep", 1.0f);
  ASSERT_EQ(clip->samples.size(), 44100u);
  struct Case {
    float pitch;
    size_t samples;
  } cases[] = {{1.0f, 44100}, {2.0f, 22050}, {0.5f, 88200}, {1.333f, 33083}, {0.0f, 0}, {-1.0f, 0}};
  for (const Case& c : cases) EXPECT_EQ(clip->Resampled(c.pitch).samples.size(), c.samples) << c.pitch;
  // An octave up: every second sample of the original.
  AudioClip up = clip->Resampled(2.0f);
  EXPECT_FLOAT_EQ(up.samples[100], clip->samples[200]);
  EXPECT_FLOAT_EQ(up.length(), 0.5f);
}

TEST_F(AudioTest, ASourcePlaysForTheClipsLengthAtItsPitch) {
  source->clip = Clip("beep", 1.0f);
  // One second at double pitch lasts 0.5 seconds, so it still plays at 0.4 and has ended by 0.6.
  source->pitch = 2.0f;
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  Run(0.4f);
  EXPECT_TRUE(source->isPlaying());
  Run(0.2f);
  EXPECT_FALSE(source->isPlaying());

  // The same source can be played again after its clip ran out, now for the full second: on at
  // 0.9, off at 1.1.
  source->pitch = 1.0f;
  source->Play();
  Run(0.9f);
  EXPECT_TRUE(source->isPlaying());
  Run(0.2f);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, LoopedSourcesPlayUntilStoppedOrDisabled) {
  source->clip = Clip("fire", 0.1f);
  source->loop = true;
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  // Ten times the clip's length, so a source that ignored loop would have gone quiet.
  Run(1.0f);
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  source->volume = 0.3f;  // a volume change reaches the playing sound
  Run(0.01f);
  // Fatal on failure, because the next line indexes the list.
  ASSERT_EQ(backend.playing().size(), 1u);
  EXPECT_FLOAT_EQ(backend.playing()[0].volume, 0.3f);
  source->SetEnabled(false);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(backend.playing().empty());

  source->SetEnabled(true);
  source->clip = nullptr;  // nothing to play: nothing happens
  source->Play();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, OneShotsOverlap) {
  AudioClipRef hit = Clip("hit", 0.2f);
  source->volume = 0.5f;
  source->PlayOneShot(hit, 0.8f);
  source->PlayOneShot(hit, 0.8f);
  source->PlayOneShot(nullptr, 1.0f);  // a missing clip is skipped
  ASSERT_EQ(backend.playing().size(), 2u);
  // The source's volume times the one-shot's own: 0.5 * 0.8 = 0.4.
  EXPECT_FLOAT_EQ(backend.playing()[0].volume, 0.4f);
  EXPECT_FALSE(source->isPlaying());  // one-shots are not the source's clip
  Run(0.3f);
  EXPECT_TRUE(backend.playing().empty());
}

TEST_F(AudioTest, MusicLoopsAndDoesNotRestartTheSameClip) {
  AudioClipRef level = Clip("level", 0.5f);
  AudioClipRef passed = Clip("passed", 0.5f);
  Music::Play(level);
  // Four times the clip's length, which shows that music loops without being asked to.
  Run(2.0f);
  EXPECT_TRUE(Music::isPlaying());
  EXPECT_EQ(Music::clip(), level);
  Music::Play(level);
  // The second Play of the same clip must not reach the backend, so the count stays at 1.
  EXPECT_EQ(Count(Kind::Play), 1);
  Music::Play(passed);
  EXPECT_EQ(Count(Kind::Play), 2);
  EXPECT_EQ(Music::clip(), passed);
  // Stops the test here on null, as the following lines dereference the music voice.
  ASSERT_NE(backend.music(), nullptr);
  EXPECT_EQ(backend.music()->clipName, "passed");
  EXPECT_TRUE(backend.music()->loop);
  Music::Play(nullptr);  // ignored
  EXPECT_EQ(Music::clip(), passed);
  Music::Stop();
  EXPECT_FALSE(Music::isPlaying());
  EXPECT_EQ(backend.music(), nullptr);
  Music::Play(passed);  // after a stop the same clip starts again
  EXPECT_TRUE(Music::isPlaying());
}

TEST_F(AudioTest, ListenerVolumeScalesEverythingMusicIncluded) {
  AudioClipRef song = Clip("song", 1.0f);
  Music::Play(song, 0.8f);
  source->clip = Clip("loop", 1.0f);
  source->loop = true;
  source->Play();
  // The id is kept through muting and unmuting, so the later checks prove that the same voice goes
  // on.
  VoiceId musicVoice = backend.music()->id;
  EXPECT_FLOAT_EQ(backend.EffectiveVolume(musicVoice), 0.8f);
  AudioListener::SetVolume(0.0f);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
  EXPECT_FLOAT_EQ(backend.EffectiveVolume(musicVoice), 0.0f);
  for (const auto& v : backend.playing()) EXPECT_FLOAT_EQ(backend.EffectiveVolume(v.id), 0.0f);
  EXPECT_TRUE(Music::isPlaying());  // muted, not stopped
  AudioListener::SetVolume(1.0f);
  // Back to 0.8 * 1: the listener volume scales the result and leaves the voice's own volume
  // alone.
  EXPECT_FLOAT_EQ(backend.EffectiveVolume(musicVoice), 0.8f);

  // A backend installed later gets the listener volume at once.
  AudioListener::SetVolume(0.0f);
  SilentAudioBackend other;
  AudioBackend::SetCurrent(&other);
  EXPECT_FLOAT_EQ(other.listenerVolume(), 0.0f);
  // Put back before the local backend goes out of scope, or the current pointer would dangle.
  AudioBackend::SetCurrent(&backend);
  AudioListener::SetVolume(2.0f);  // clamped
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
}

TEST_F(AudioTest, CopiedSourcesDoNotShareTheirSound) {
  source->clip = Clip("loop", 1.0f);
  source->loop = true;
  source->Play();
  GameObject* copy = engine.CreateObject("copy");
  // Cloned while the original is playing. The copy must start silent, and stopping it must not
  // stop the original's sound.
  copy->Attach(source->Clone());
  auto* other = copy->GetComponent<AudioSource>();
  EXPECT_FALSE(other->isPlaying());
  other->Stop();
  EXPECT_TRUE(source->isPlaying());
}

TEST(AudioSynthTest, TonesHaveTheirPitchLengthAndRange) {
  AudioClip tone = AudioSynth::Tone(441, 0.5f, AudioSynth::Wave::Sine, AudioSynth::Envelope::Flat(), 0.5f);
  EXPECT_EQ(tone.samples.size(), 22050u);
  int crossings = 0;
  float peak = 0;
  for (size_t i = 1; i < tone.samples.size(); ++i) {
    // Counts sign changes between neighbouring samples. 441 Hz over half a second is 220.5 cycles,
    // so about 441 changes.
    if ((tone.samples[i - 1] < 0) != (tone.samples[i] < 0)) ++crossings;
    peak = std::max(peak, std::fabs(tone.samples[i]));
  }
  EXPECT_NEAR(crossings, 441, 3);  // two crossings per cycle, half a second
  EXPECT_NEAR(peak, 0.5f, 0.01f);

  using Wave = AudioSynth::Wave;
  for (Wave w : {Wave::Sine, Wave::Square, Wave::Triangle, Wave::Saw}) {
    AudioClip c = AudioSynth::Chord({261.6f, 329.6f, 392.0f}, 0.3f, w, {}, 0.9f);
    // Three notes sounding together must still keep within the requested level of 0.9; the small
    // margin covers float rounding.
    for (float s : c.samples) ASSERT_LE(std::fabs(s), 0.9f + 1e-4f);
  }
  AudioClip sweep = AudioSynth::Sweep(200, 800, 0.25f);
  EXPECT_EQ(sweep.samples.size(), 11025u);
  AudioClip jingle = AudioSynth::Notes({AudioSynth::NoteFrequency(60), AudioSynth::NoteFrequency(64)}, 0.1f);
  // Notes play one after the other, each 0.1 seconds or 4410 samples long.
  EXPECT_EQ(jingle.samples.size(), 2 * 4410u);
  // Note numbers follow MIDI: 69 is the A at 440 Hz, and 12 semitones higher the frequency
  // doubles.
  EXPECT_NEAR(AudioSynth::NoteFrequency(69), 440.0f, 1e-3);
  EXPECT_NEAR(AudioSynth::NoteFrequency(81), 880.0f, 1e-3);
  AudioClip both = AudioSynth::Concat({&sweep, &jingle});
  EXPECT_EQ(both.samples.size(), sweep.samples.size() + jingle.samples.size());
  // Three equal tones with a peak of 0.5 would add up to 1.5, so the mix has to hold the sum
  // within 1.
  AudioClip loud = AudioSynth::Mix({&tone, &tone, &tone});
  for (float s : loud.samples) ASSERT_LE(std::fabs(s), 1.0f);
  // A zero or negative length gives an empty clip rather than an error.
  EXPECT_TRUE(AudioSynth::Tone(440, 0.0f).samples.empty());
  EXPECT_TRUE(AudioSynth::Tone(440, -1.0f).samples.empty());
}

TEST(AudioSynthTest, NoiseIsRepeatableAndEnvelopesShapeIt) {
  AudioClip a = AudioSynth::Noise(0.1f, {}, 0.5f, 0.5f, 3);
  AudioClip b = AudioSynth::Noise(0.1f, {}, 0.5f, 0.5f, 3);
  // Differs from the first two in its last argument alone, which must be enough to change the
  // samples.
  AudioClip c = AudioSynth::Noise(0.1f, {}, 0.5f, 0.5f, 4);
  EXPECT_EQ(a.samples, b.samples);
  EXPECT_NE(a.samples, c.samples);
  // Over one second this rises to 1 by 0.1, falls to 0.5 by 0.2, holds until 0.9 and fades to 0 at
  // the end. Halfway down the fall, at 0.15, it is 0.75; halfway through the fade, at 0.95, it is
  // 0.25.
  AudioSynth::Envelope env{0.1f, 0.1f, 0.5f, 0.1f};
  EXPECT_FLOAT_EQ(AudioSynth::EnvelopeAt(env, 0.0f, 1.0f), 0.0f);
  EXPECT_FLOAT_EQ(AudioSynth::EnvelopeAt(env, 0.1f, 1.0f), 1.0f);
  EXPECT_FLOAT_EQ(AudioSynth::EnvelopeAt(env, 0.15f, 1.0f), 0.75f);
  EXPECT_FLOAT_EQ(AudioSynth::EnvelopeAt(env, 0.5f, 1.0f), 0.5f);
  EXPECT_NEAR(AudioSynth::EnvelopeAt(env, 0.95f, 1.0f), 0.25f, 1e-5);
  EXPECT_FLOAT_EQ(AudioSynth::EnvelopeAt(env, 1.0f, 1.0f), 0.0f);
}

TEST(AudioClipLibraryTest, NamedClipsAndAMissingNameLoggedOnce) {
  // The library is shared by the whole process, so names are cleared before and after the test.
  AudioClipLibrary::Clear();
  AudioClipRef ref = AudioClipLibrary::Register("coin", AudioSynth::Tone(880, 0.1f));
  EXPECT_EQ(ref->name, "coin");
  EXPECT_EQ(AudioClipLibrary::Get("coin"), ref);
  LogCapture log;
  EXPECT_EQ(AudioClipLibrary::Get("boom"), nullptr);
  EXPECT_EQ(AudioClipLibrary::Get("boom"), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("Missing audio clip: boom"));
  AudioClipLibrary::Clear();
}

TEST(MixerAudioBackendTest, PlaysThroughTheMixerWithACachedChunkPerPitch) {
  // CTest runs with SDL's dummy audio driver, which plays in real time into nothing.
  std::unique_ptr<MixerAudioBackend> mixer = MixerAudioBackend::Open();
  if (!mixer) GTEST_SKIP() << "no audio device";
  // Two seconds long, so the unlooped sounds are still playing when they are checked in real time.
  AudioClipRef clip = Clip("beep", 2.0f);
  VoiceId a = mixer->Play({clip, 1.0f, 1.0f, false, false});
  VoiceId b = mixer->Play({clip, 0.5f, 1.0f, false, false});
  VoiceId c = mixer->Play({clip, 0.5f, 1.5f, true, false});
  VoiceId m = mixer->Play({clip, 1.0f, 1.0f, true, true});
  EXPECT_NE(a, 0u);
  EXPECT_NE(b, a);
  // Four sounds but two pitches, 1.0 and 1.5: volume, looping and music do not add a chunk.
  EXPECT_EQ(mixer->cachedChunks(), 2u);
  EXPECT_TRUE(mixer->IsPlaying(a));
  EXPECT_TRUE(mixer->IsPlaying(m));
  mixer->Stop(a);
  EXPECT_FALSE(mixer->IsPlaying(a));
  EXPECT_TRUE(mixer->IsPlaying(b));
  VoiceId m2 = mixer->Play({clip, 1.0f, 1.0f, true, true});  // the music slot holds one
  EXPECT_FALSE(mixer->IsPlaying(m));
  EXPECT_TRUE(mixer->IsPlaying(m2));
  // Id 0 means nothing was started, here for a null clip and then for a pitch of 0.
  EXPECT_EQ(mixer->Play({nullptr}), 0u);
  EXPECT_EQ(mixer->Play({clip, 1.0f, 0.0f}), 0u);
  mixer->SetListenerVolume(0.0f);
  mixer->StopAll();
  // This sound loops, so StopAll is what ended it.
  EXPECT_FALSE(mixer->IsPlaying(c));
  // More sounds than channels: the mixer grows to its limit, then drops sounds with a log line.
  Log::SetStderrEnabled(false);
  // Captures the warnings although stderr is switched off to keep the many dropped sounds out of
  // the test output.
  LogCapture log;
  int played = 0;
  for (int i = 0; i < 200; ++i) played += mixer->Play({clip, 0.1f}) != 0;
  Log::SetStderrEnabled(true);
  // The bounds leave the exact channel limit open: at least 100 sounds must start, and at least
  // one of the 200 must be dropped.
  EXPECT_GE(played, 100);
  EXPECT_LT(played, 200);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Sound \"beep\" dropped"));
  mixer->StopAll();
}
