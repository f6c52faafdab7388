#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Tools/AudioClips.h"
#include "Tools/AudioController.h"
#include "Tools/ButtonSound.h"
#include "Tools/PlayComboAudio.h"
#include "Tools/ShakeCamera.h"
#include "Tools/UIAudioController.h"
#include "Tools/VibrationController.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/haptics/FakeHaptics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "support/LevelTestWorld.h"

namespace {

using Call = engine::SilentAudioBackend::Call;

struct AudioWorld : LevelTestWorld {
  AudioWorld() {
    engine::AudioBackend::SetCurrent(&backend);
    engine::GameObject* go = engine.CreateObject(ButtonSound::kAudioObjectName);
    music = go->AddComponent<engine::AudioSource>();
    effects = go->AddComponent<engine::AudioSource>();
    fire = go->AddComponent<engine::AudioSource>();
    fire->clip = AudioClips::Get(AudioClips::kFire);
    fire->loop = true;
    audio = go->AddComponent<AudioController>();
    audio->bgAudioSource = music;
    audio->otherAudioSource = effects;
    audio->fireAudioSource = fire;
    AudioClips::SetUpMusic(*audio);
  }
  ~AudioWorld() {
    engine::AudioListener::SetVolume(1.0f);
    engine::AudioBackend::SetCurrent(nullptr);
  }
  int Plays(const std::string& clip) const {
    int n = 0;
    for (const Call& c : backend.calls())
      if (c.kind == Call::Kind::Play && c.clipName == clip) ++n;
    return n;
  }
  engine::SilentAudioBackend backend;
  engine::AudioSource* music = nullptr;
  engine::AudioSource* effects = nullptr;
  engine::AudioSource* fire = nullptr;
  AudioController* audio = nullptr;
};

TEST(AudioControllerTest, MusicSwitchesOnlyForAnotherClip) {
  AudioWorld w;
  w.Frames(1);
  auto one = AudioClips::Get(AudioClips::kPlayingBg1);
  auto two = AudioClips::Get(AudioClips::kPlayingBg2);
  w.audio->PlayBg(one);
  // Asking for the clip that is already playing must not restart it, so the count stays at 1.
  w.audio->PlayBg(one);
  EXPECT_EQ(w.Plays(AudioClips::kPlayingBg1), 1);
  EXPECT_TRUE(w.music->loop);
  w.audio->PlayBg(two);
  EXPECT_EQ(w.Plays(AudioClips::kPlayingBg2), 1);
  EXPECT_EQ(w.music->clip, two);
  // A null clip is ignored and the current music stays set.
  w.audio->PlayBg(nullptr);
  EXPECT_EQ(w.music->clip, two);
  w.audio->PlayLevelPassBg();
  EXPECT_EQ(w.music->clip, AudioClips::Get(AudioClips::kLevelPassBg));
  w.audio->StopBg();
  EXPECT_FALSE(w.music->isPlaying());
  w.audio->RandomPlayBg();
  EXPECT_TRUE(w.music->isPlaying());
}

TEST(AudioControllerTest, OneShotsFireLoopAndTheSoundSwitch) {
  AudioWorld w;
  w.Frames(1);
  size_t before = w.backend.calls().size();
  w.audio->PlayAudio(nullptr);
  // Compares the total number of calls, so a null clip must not reach the backend in any form.
  EXPECT_EQ(w.backend.calls().size(), before);
  w.audio->PlayAudio(AudioClips::Get(AudioClips::kEnemyDied), 0.5f);
  w.audio->PlayAudio(AudioClips::Get(AudioClips::kEnemyDied));
  EXPECT_EQ(w.Plays(AudioClips::kEnemyDied), 2);

  w.audio->PlayFireAudio();
  // Start and stop may both be repeated: the second start adds no Play call, and the second stop
  // leaves the loop stopped.
  w.audio->PlayFireAudio();
  EXPECT_EQ(w.Plays(AudioClips::kFire), 1);
  EXPECT_TRUE(w.fire->isPlaying());
  w.audio->StopFireAudio();
  w.audio->StopFireAudio();
  EXPECT_FALSE(w.fire->isPlaying());

  UIAudioController* ui = w.engine.CreateObject("UI")->AddComponent<UIAudioController>();
  ui->uiClickedAudio = AudioClips::Get(AudioClips::kUiClicked);
  ui->PlayButtonClickedAudio();
  ui->PlayButtonOpenAudio();  // no clip set: nothing
  EXPECT_EQ(w.Plays(AudioClips::kUiClicked), 1);

  w.audio->SetSoundOnOff(false);
  EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
  w.audio->SetSoundOnOff(true);
  EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
}

TEST(AudioControllerTest, WithSoundOffTheSceneStartsMutedAndAResumeKeepsItMuted) {
  AudioWorld w;
  // Has to be set before the first frame, in which the controller applies the setting to the
  // listener.
  GameSettings::instance()->soundFxOn = false;
  w.Frames(1);
  EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
  w.audio->SetSoundOnOff(GameSettings::instance()->soundFxOn);
  EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
}

/// A screen button plays its kind of the three button sounds, found on the scene's audio object.
TEST(ButtonSoundTest, APressPlaysItsKindOfButtonSound) {
  AudioWorld w;
  w.Frames(1);
  engine::GameObject* holder = w.engine.Find(ButtonSound::kAudioObjectName);
  ASSERT_NE(holder, nullptr);
  auto* ui = holder->AddComponent<UIAudioController>();
  ui->uiClickedAudio = AudioClips::Get(AudioClips::kUiClicked);
  ui->BtnOpenAudio = AudioClips::Get(AudioClips::kButtonOpen);
  ui->BtnCloseAudio = AudioClips::Get(AudioClips::kButtonClose);
  struct Case {
    ButtonSound::Kind kind;
    const char* clip;
  };
  for (const Case& c :
       {Case{ButtonSound::Kind::Click, AudioClips::kUiClicked}, Case{ButtonSound::Kind::Open, AudioClips::kButtonOpen},
        Case{ButtonSound::Kind::Close, AudioClips::kButtonClose}}) {
    auto* button = w.engine.CreateObject(c.clip)->AddComponent<engine::Button>();
    ButtonSound::Attach(*button, c.kind);
    const int before = w.Plays(c.clip);
    button->onClick.Invoke();
    EXPECT_EQ(w.Plays(c.clip), before + 1) << c.clip;
  }
}

TEST(AudioClipsTest, EveryClipIsSynthesisedInRange) {
  AudioClips::RegisterAll();
  for (const std::string& name : AudioClips::Names()) {
    auto clip = engine::AudioClipLibrary::Find(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_GT(clip->samples.size(), 100u) << name;
    float peak = 0.0f;
    for (float s : clip->samples) peak = std::max(peak, std::fabs(s));
    // Samples must stay within -1 to 1, and a peak of 0.01 or less would mean a clip that is
    // practically silent.
    EXPECT_LE(peak, 1.0f) << name;
    EXPECT_GT(peak, 0.01f) << name;
  }
  for (const char* music : {AudioClips::kPlayingBg1, AudioClips::kPlayingBg2, AudioClips::kPlayingBg3,
                            AudioClips::kLevelPassBg, AudioClips::kGameOver})
    EXPECT_GT(engine::AudioClipLibrary::Find(music)->length(), 4.0f) << music;
}

TEST(PlayComboAudioTest, PitchRisesWithinTheWindowAndTheComboEndsOnce) {
  AudioWorld w;
  auto* combo = w.engine.CreateObject("Combo")->AddComponent<PlayComboAudio>();
  auto* source = combo->gameObject()->AddComponent<engine::AudioSource>();
  source->clip = AudioClips::Get(AudioClips::kCombo);
  combo->_audioSource = source;
  int finished = 0;
  combo->_onFinished.Add([&] { ++finished; });
  w.Frames(2);
  EXPECT_FALSE(combo->enabled());  // idle: not running each frame

  const float dt = 1.0f / 50.0f;
  std::vector<float> pitches;
  for (int i = 0; i < 4; ++i) {
    combo->Play();
    pitches.push_back(source->pitch);
    // Each Play comes 0.2 s after the one before, inside the window, so the pitch climbs by a
    // third each time: 1, 4/3, 5/3, 2.
    w.Frames(10, dt);  // 0.2 s
  }
  EXPECT_NEAR(pitches[0], 1.0f, 1e-5);
  EXPECT_NEAR(pitches[1], 1.3333333f, 1e-5);
  EXPECT_NEAR(pitches[2], 1.6666667f, 1e-5);
  EXPECT_NEAR(pitches[3], 2.0f, 1e-5);
  EXPECT_EQ(finished, 0);
  // Ten frames already ran after the fourth Play, so 16 more make 26 x 0.02 = 0.52 s. A gap of 0.2
  // s kept the combo going and this one ends it.
  w.Frames(16, dt);  // 0.52 s after the last play
  EXPECT_EQ(finished, 1);
  w.Frames(30, dt);
  EXPECT_EQ(finished, 1);
  // The combo has ended, so the pitch starts again from 1 instead of climbing past 2.
  combo->Play();
  EXPECT_NEAR(source->pitch, 1.0f, 1e-5);
}

TEST(PlayComboAudioTest, TheWindowStandsStillWhileTheGameIsPaused) {
  AudioWorld w;
  // No audio source is assigned here: the window and the finished event have to work without one.
  auto* combo = w.engine.CreateObject("Combo")->AddComponent<PlayComboAudio>();
  int finished = 0;
  combo->_onFinished.Add([&] { ++finished; });
  w.Frames(1);
  combo->Play();
  w.engine.SetTimeScale(0.0f);
  // At time scale 0 these frames add no game time, so none of the window is used up. Once the
  // scale is 1 again, 30 frames are enough to end the combo.
  w.Frames(100);
  EXPECT_EQ(finished, 0);
  w.engine.SetTimeScale(1.0f);
  w.Frames(30);
  EXPECT_EQ(finished, 1);
}

// A level world with a shaking camera. Ground-hit shake i, counted from 0, has a strength of 0.1 x
// (i + 1) on y and lasts 0.25 x (i + 1) seconds, so index 3 gives 0.4 and 1 s. One frame runs
// first so that the components have started.
struct ShakeWorld : LevelTestWorld {
  ShakeWorld() {
    engine::GameObject* cam = engine.CreateObject("Main Camera");
    cam->transform().SetPosition({0.0f, 2.0f, -10.0f});
    camera = cam->AddComponent<engine::Camera>();
    shake = cam->AddComponent<ShakeCamera>();
    shake->explosionShake = {{0.2f, 0.2f, 0.0f}, 0.2f};
    for (int s = 1; s <= 4; ++s) shake->groundHitShakes.push_back({{0.0f, 0.1f * s, 0.0f}, 0.25f * s});
    Frames(1);
  }
  engine::Camera* camera = nullptr;
  ShakeCamera* shake = nullptr;
};

TEST(ShakeCameraTest, ASmallerGroundHitIsIgnoredWhileALargerOneShakes) {
  ShakeWorld w;
  w.shake->PlayGroundHitShake(3);  // a size-4 enemy: 1 s
  EXPECT_TRUE(w.shake->IsPlaying());
  EXPECT_EQ(w.shake->shakingSize(), 3);
  w.shake->PlayGroundHitShake(1);
  EXPECT_EQ(w.shake->runningShakes(), 1u);
  EXPECT_EQ(w.shake->shakingSize(), 3);
  w.shake->PlayGroundHitShake(3);  // an equal one starts a new shake
  EXPECT_EQ(w.shake->runningShakes(), 2u);
  w.Frames(60);  // both complete
  EXPECT_FALSE(w.shake->IsPlaying());
  // Nothing shakes any more, so the earlier size 3 no longer holds back a smaller hit.
  w.shake->PlayGroundHitShake(1);
  EXPECT_TRUE(w.shake->IsPlaying());
  EXPECT_EQ(w.shake->shakingSize(), 1);
}

TEST(ShakeCameraTest, AnExplosionAlwaysShakesAndKeepsTheGroundHitSize) {
  ShakeWorld w;
  w.shake->PlayGroundHitShake(2);
  w.shake->PlayExplosionShake();
  // The explosion runs beside the ground hit without changing the size that later ground hits are
  // compared with.
  EXPECT_EQ(w.shake->shakingSize(), 2);
  EXPECT_EQ(w.shake->runningShakes(), 2u);
  w.Frames(1);
  EXPECT_NE(w.camera->shakeOffset(), glm::vec3(0.0f));
  // The stored shake is cleared when any shake completes (the explosion, after 0.2 s).
  w.Frames(12);
  EXPECT_FALSE(w.shake->IsPlaying());
  // The ground hit lasts 0.75 s and is still running although IsPlaying is already false.
  // IsPlaying follows the stored shake, while runningShakes counts those still in progress.
  EXPECT_EQ(w.shake->runningShakes(), 1u);
}

TEST(ShakeCameraTest, OverlappingShakesNeverMoveTheCamerasBase) {
  ShakeWorld w;
  for (int i = 0; i < 20; ++i) {
    w.shake->PlayExplosionShake();
    w.shake->PlayGroundHitShake(i % 4);
    w.Frames(3);
    glm::vec3 o = w.camera->shakeOffset();
    // Shakes overlap and their offsets add up. Only explosions move x, by at most 0.2 each, so 20
    // of them can never exceed 4.
    EXPECT_LE(std::fabs(o.x), 0.2f * 20);
    // The shake lives in shakeOffset alone, so the base position is compared exactly. A shake that
    // wrote to the transform could leave the camera displaced when several overlap.
    EXPECT_EQ(w.camera->transform().position(), glm::vec3(0.0f, 2.0f, -10.0f));
  }
  w.Frames(100);
  EXPECT_EQ(w.shake->runningShakes(), 0u);
  EXPECT_EQ(w.camera->shakeOffset(), glm::vec3(0.0f));
  EXPECT_EQ(w.camera->transform().position(), glm::vec3(0.0f, 2.0f, -10.0f));
}

TEST(ShakeCameraTest, StopCompletesAndABadSizeIsLogged) {
  ShakeWorld w;
  w.shake->PlayGroundHitShake(0);
  w.shake->Stop();
  EXPECT_FALSE(w.shake->IsPlaying());
  engine::LogCapture log;
  // Only indices 0 to 3 are set up, so 7 must end in a logged error and not in a read past the
  // list.
  w.shake->PlayGroundHitShake(7);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ground-hit shake"));
}

TEST(VibrationControllerTest, ImpactOnlyWhenOnAndSupported) {
  LevelTestWorld w;
  // Has to exist before the controller is added: the controller initialises haptics at once,
  // before any frame has run.
  engine::FakeHaptics haptics(true);
  auto* vibration = w.engine.CreateObject("Vibration")->AddComponent<VibrationController>();
  EXPECT_EQ(VibrationController::instance(), vibration);
  EXPECT_EQ(haptics.initializeCalls, 1);
  vibration->Impact();
  EXPECT_EQ(haptics.lightImpacts, 1);
  GameSettings::instance()->vibrationOn = false;
  // Remembered to show the order of the checks: with vibration switched off, the device is not
  // even asked whether it supports haptics.
  int queries = haptics.supportQueries;
  vibration->Impact();
  EXPECT_EQ(haptics.lightImpacts, 1);
  EXPECT_EQ(haptics.supportQueries, queries);
  GameSettings::instance()->vibrationOn = true;
  haptics.supported = false;
  vibration->Impact();
  EXPECT_EQ(haptics.lightImpacts, 1);
  engine::Destroy(vibration->gameObject());
  // The destruction finishes within this frame; haptics are then released once and the static
  // instance is cleared.
  w.Frames(1);
  EXPECT_EQ(haptics.releaseCalls, 1);
  EXPECT_EQ(VibrationController::instance(), nullptr);
}

}  // namespace
