/*
 * Builds the game's sounds from tones, sweeps and noise, and hands them out by name through the
 * engine's clip library. Synthesise only builds and returns a list, so it can run on a worker;
 * registration happens afterwards on the thread that asks. Prepare starts that work early, and Get
 * picks it up through TakePrepared or, with nothing pending, synthesises everything on the spot.
 * The pending future has no lock, so these calls belong on one thread.
 */
#include "Tools/AudioClips.h"

#include <future>
#include <initializer_list>

#include "Tools/AudioController.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSynth.h"

namespace {

using engine::AudioClip;
using engine::AudioSynth;
using Wave = engine::AudioSynth::Wave;
using Env = engine::SynthEnvelope;

// Shorthand for the frequency of a note number; 12 more is an octave up.
float N(int midi) { return AudioSynth::NoteFrequency(midi); }

/// A loop of `bars` bars: a plucked arpeggio over a soft bass, one chord (root note) per bar.
AudioClip MusicLoop(std::initializer_list<int> roots, bool minor, float noteSeconds, Wave lead, float leadGain) {
  std::vector<AudioClip> bars;
  for (int root : roots) {
    // The third lies 3 semitones above the root in minor and 4 in major. Root 57 in minor gives
    // 60, and the arpeggio then runs 69, 72, 76, 72, 81, 72, 76, 72.
    int third = root + (minor ? 3 : 4);
    AudioClip arp = AudioSynth::Notes({N(root + 12), N(third + 12), N(root + 19), N(third + 12), N(root + 24),
                                       N(third + 12), N(root + 19), N(third + 12)},
                                      noteSeconds, lead, Env::Pluck(noteSeconds * 0.9f), leadGain);
    // One note lasting as long as the eight of the arpeggio, so both layers fill the bar: at 0.25
    // s a note, 2 s a bar and 8 s for four roots.
    AudioClip bass =
        AudioSynth::Tone(N(root - 12), noteSeconds * 8.0f, Wave::Triangle, Env{0.01f, 0.2f, 0.6f, 0.08f}, 0.35f);
    bars.push_back(AudioSynth::Mix({&arp, &bass}));
  }
  // Needs at least one root, as front() of an empty vector is undefined.
  AudioClip song = bars.front();
  for (size_t i = 1; i < bars.size(); ++i) song = AudioSynth::Concat({&song, &bars[i]});
  return song;
}

// The envelope time is 1.5 times the note length, against 0.9 in the music's arpeggio: 0.11 s
// notes get 0.165 s.
AudioClip Jingle(std::initializer_list<float> notes, float noteSeconds, Wave wave, float gain) {
  return AudioSynth::Notes(notes, noteSeconds, wave, Env::Pluck(noteSeconds * 1.5f), gain);
}

}  // namespace

// Leaves the clip library alone because Prepare runs it on a worker. A name added here must also
// go into Names, or the silent path will not register it.
std::vector<AudioClip> AudioClips::Synthesise() {
  std::vector<AudioClip> out;
  auto Put = [&out](const char* name, AudioClip clip) {
    clip.name = name;
    out.push_back(std::move(clip));
  };

  // Music.
  Put(kPlayingBg1, MusicLoop({57, 53, 48, 55}, true, 0.25f, Wave::Square, 0.14f));
  Put(kPlayingBg2, MusicLoop({50, 55, 57, 53}, false, 0.22f, Wave::Triangle, 0.22f));
  Put(kPlayingBg3, MusicLoop({52, 48, 55, 50}, true, 0.2f, Wave::Saw, 0.1f));
  Put(kLevelPassBg, MusicLoop({60, 65, 67, 60}, false, 0.2f, Wave::Triangle, 0.22f));
  Put(kGameOver, MusicLoop({57, 52, 53, 52}, true, 0.4f, Wave::Sine, 0.25f));

  // The automatic fire: a short chirp every tenth of a second.
  AudioClip chirp = AudioSynth::Sweep(1400.0f, 600.0f, 0.035f, Wave::Square, Env::Pluck(0.03f), 0.12f);
  // The silence belongs to the clip: 0.035 s of chirp plus 0.065 s makes the 0.1 s period when it
  // loops, so changing one length means changing the other to keep the rate.
  AudioClip gap = AudioSynth::Silence(0.065f);
  Put(kFire, AudioSynth::Concat({&chirp, &gap}));

  // Buttons.
  Put(kUiClicked, AudioSynth::Tone(N(84), 0.05f, Wave::Sine, Env::Pluck(0.04f), 0.4f));
  Put(kButtonOpen, AudioSynth::Sweep(N(72), N(84), 0.09f, Wave::Triangle, Env::Pluck(0.08f), 0.35f));
  // The opening sweep with its two notes swapped; length, wave and gain match so the two sound
  // like a pair.
  Put(kButtonClose, AudioSynth::Sweep(N(84), N(72), 0.09f, Wave::Triangle, Env::Pluck(0.08f), 0.35f));

  // Level play.
  Put(kCombo, AudioSynth::Tone(N(76), 0.12f, Wave::Triangle, Env::Pluck(0.1f), 0.4f));
  {
    AudioClip pop = AudioSynth::Noise(0.12f, Env::Pluck(0.1f), 0.35f, 0.55f, 7);
    AudioClip body = AudioSynth::Sweep(420.0f, 90.0f, 0.16f, Wave::Sine, Env::Pluck(0.14f), 0.5f);
    Put(kEnemyDied, AudioSynth::Mix({&pop, &body}));
  }
  {
    AudioClip boom = AudioSynth::Noise(0.8f, Env{0.002f, 0.6f, 0.0f, 0.1f}, 0.5f, 0.85f, 11);
    AudioClip fall = AudioSynth::Sweep(300.0f, 40.0f, 0.8f, Wave::Saw, Env::Pluck(0.7f), 0.3f);
    Put(kBossDied, AudioSynth::Mix({&boom, &fall}));
  }
  Put(kVictory, Jingle({N(72), N(76), N(79), N(84), N(79), N(84)}, 0.11f, Wave::Square, 0.2f));
  Put(kGemCollected, AudioSynth::Notes({N(88), N(95)}, 0.05f, Wave::Sine, Env::Pluck(0.06f), 0.3f));
  Put(kPowerUpPickup, AudioSynth::Sweep(N(72), N(96), 0.25f, Wave::Triangle, Env{0.005f, 0.2f, 0.3f, 0.05f}, 0.35f));
  Put(kFistFire, AudioSynth::Sweep(200.0f, 900.0f, 0.15f, Wave::Saw, Env::Pluck(0.14f), 0.2f));
  {
    AudioClip thud = AudioSynth::Noise(0.1f, Env::Pluck(0.08f), 0.4f, 0.7f, 5);
    AudioClip knock = AudioSynth::Tone(110.0f, 0.1f, Wave::Sine, Env::Pluck(0.08f), 0.5f);
    Put(kFistHit, AudioSynth::Mix({&thud, &knock}));
  }
  Put(kTimeSlowTick1, AudioSynth::Tone(N(93), 0.03f, Wave::Square, Env::Pluck(0.025f), 0.2f));
  Put(kTimeSlowTick2, AudioSynth::Tone(N(88), 0.03f, Wave::Square, Env::Pluck(0.025f), 0.2f));
  {
    AudioClip growl = AudioSynth::Sweep(60.0f, 180.0f, 0.9f, Wave::Saw, Env{0.05f, 0.5f, 0.4f, 0.2f}, 0.3f);
    AudioClip rumble = AudioSynth::Noise(0.9f, Env{0.05f, 0.5f, 0.4f, 0.2f}, 0.25f, 0.9f, 13);
    Put(kBossFury, AudioSynth::Mix({&growl, &rumble}));
  }
  Put(kBossAppear, AudioSynth::Notes({N(57), N(57), N(57)}, 0.3f, Wave::Square, Env{0.005f, 0.25f, 0.2f, 0.04f}, 0.2f));
  Put(kBossAppear2, AudioSynth::Sweep(80.0f, 40.0f, 1.0f, Wave::Triangle, Env{0.05f, 0.6f, 0.5f, 0.3f}, 0.45f));

  // Screens.
  Put(kCrownAppear,
      AudioSynth::Chord({N(79), N(83), N(86)}, 0.6f, Wave::Triangle, Env{0.005f, 0.5f, 0.2f, 0.1f}, 0.4f));
  Put(kCollectGems,
      AudioSynth::Notes({N(84), N(88), N(91), N(96), N(91), N(96)}, 0.06f, Wave::Sine, Env::Pluck(0.07f), 0.3f));
  Put(kUnlock, Jingle({N(67), N(71), N(74), N(79)}, 0.1f, Wave::Triangle, 0.3f));
  Put(kCollect, Jingle({N(79), N(84)}, 0.09f, Wave::Sine, 0.35f));
  Put(kDoubleCollect, Jingle({N(79), N(84), N(79), N(84), N(91)}, 0.08f, Wave::Sine, 0.35f));
  Put(kPrizeRoll, AudioSynth::Notes({N(81), N(86), N(81), N(86)}, 0.06f, Wave::Square, Env::Pluck(0.03f), 0.12f));
  Put(kPrizeResult,
      AudioSynth::Chord({N(72), N(76), N(79), N(84)}, 0.5f, Wave::Triangle, Env{0.005f, 0.4f, 0.2f, 0.1f}, 0.4f));
  return out;
}

namespace {
void RegisterClips(std::vector<AudioClip> clips) {
  for (AudioClip& clip : clips) {
    const std::string name = clip.name;  // the clip is moved away before Register reads the name
    engine::AudioClipLibrary::Register(name, std::move(clip));
  }
}
}  // namespace

void AudioClips::RegisterAll() { RegisterClips(Synthesise()); }

namespace {
// Sounds being synthesised away from the main thread (valid until they are registered).
std::future<std::vector<AudioClip>>& Pending() {
  static std::future<std::vector<AudioClip>> pending;
  return pending;
}
}  // namespace

void AudioClips::Prepare(bool audible) {
  if (!audible) {
    // Nothing will be heard: every name gets a silent clip, so no frame ever synthesises one.
    for (const std::string& name : Names())
      if (!engine::AudioClipLibrary::Find(name)) engine::AudioClipLibrary::Register(name, AudioClip(name, {}));
    return;
  }
  // A second call while a result is pending starts nothing. The async policy forces a real thread,
  // where the default could defer the work until get(). The static future's destructor waits for
  // an unfinished task at exit.
  if (!Pending().valid()) Pending() = std::async(std::launch::async, &AudioClips::Synthesise);
}

// get() blocks until the worker is done and leaves the future invalid, so a second call returns
// false and Prepare may start a new run.
bool AudioClips::TakePrepared() {
  if (!Pending().valid()) return false;
  RegisterClips(Pending().get());
  return true;
}

std::vector<std::string> AudioClips::Names() {
  return {kPlayingBg1,    kPlayingBg2,   kPlayingBg3,    kLevelPassBg, kGameOver,    kFire,
          kUiClicked,     kButtonOpen,   kButtonClose,   kCombo,       kEnemyDied,   kBossDied,
          kVictory,       kGemCollected, kPowerUpPickup, kFistFire,    kFistHit,     kTimeSlowTick1,
          kTimeSlowTick2, kBossFury,     kBossAppear,    kBossAppear2, kCrownAppear, kCollectGems,
          kUnlock,        kCollect,      kDoubleCollect, kPrizeRoll,   kPrizeResult};
}

engine::AudioClipRef AudioClips::Get(const std::string& name) {
  // The order matters: a clip already registered, silent ones included, costs only a lookup; next
  // comes the pending batch; full synthesis on the calling thread is the last resort.
  if (!engine::AudioClipLibrary::Find(name) && !TakePrepared()) RegisterAll();
  return engine::AudioClipLibrary::Find(name);
}

void AudioClips::SetUpMusic(AudioController& audio) {
  // The first Get may wait for the worker; the other names are then already registered.
  audio.playingBg = {Get(kPlayingBg1), Get(kPlayingBg2), Get(kPlayingBg3)};
  audio.levelPassBg = Get(kLevelPassBg);
}
