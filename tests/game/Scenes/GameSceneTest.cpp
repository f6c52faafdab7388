#include <gtest/gtest.h>

#include <ios>

#include "Enemy/EnemyManager.h"
#include "Game/GameManager.h"
#include "Player/CharacterCollider.h"
#include "Player/PlayerCharacter.h"
#include "Stats/LevelStats.h"
#include "Stats/SessionStats.h"
#include "Tools/PlayComboAudio.h"
#include "UI/Gems/LevelGemBar.h"
#include "UserData/PlayData.h"
#include "engine/core/Log.h"
#include "support/GameSceneRun.h"

namespace {

struct Outcome {
  LevelResult result = LevelResult::Unknown;
  int frames = 0;
  int64_t score = 0;
  uint64_t hash = 0;
};

/// Level 1 from the launch of the scene to its result, played by the scripted finger.
Outcome PlayLevelOne(uint64_t seed, engine::LogCapture& log) {
  // A new run for each call: the second play has to begin at level 1 again, or the saved values
  // checked below would not match.
  player_test::GameSceneRun run(seed);
  LevelStats* level = SessionStats::instance()->currentLevel();
  // The stand-in flow starts the game a second after the scene comes up.
  EXPECT_TRUE(run.RunUntil([&] { return run.loop->runningSession() != nullptr; }, 120));
  Outcome out;
  // The cap is 10800 frames, three minutes at 60 a second. A level still undecided by then fails
  // on the next line.
  bool decided = run.RunUntil([&] { return level->GetLevelResult() != LevelResult::Unknown; }, 60 * 180);
  EXPECT_TRUE(decided);
  out.result = level->GetLevelResult();
  // Counted from the launch, so the wait for the session is included. It is read before the 30
  // extra frames below.
  out.frames = static_cast<int>(run.engine.frameCount());
  out.score = SessionStats::instance()->GetScore();
  run.LiftFinger();
  for (int i = 0; i < 30; ++i) run.Frame();
  // Taken half a second after the result, so two runs that drift apart only after the level is
  // decided still differ.
  out.hash = run.StateHash();

  const PlayData* play = PlayData::instance();
  // A win moves on to level 2 and leaves both counters at 0, while any other result stays on level
  // 1 and counts one attempt and one game.
  if (out.result == LevelResult::Won) {
    EXPECT_EQ(play->currentLevel, 2);
    EXPECT_EQ(play->currentLevelAttempts, 0);
    EXPECT_EQ(play->gamesPlayed, 0);
  } else {
    EXPECT_EQ(play->currentLevel, 1);
    EXPECT_EQ(play->currentLevelAttempts, 1);
    EXPECT_EQ(play->gamesPlayed, 1);
  }
  EXPECT_TRUE(play->highScore.has_value());
  if (play->highScore) {
    EXPECT_EQ(play->highScore->score, out.score);
  }
  EXPECT_GT(out.score, 0);
  (void)log;
  return out;
}

// The seeded level as this build plays it. A change of what a level does (spawns, physics, scoring,
// the order things happen in) changes it: check the new behaviour is meant, then take the new
// value from the failure message.
constexpr int kGoldenFrames = 1870;
constexpr int64_t kGoldenScore = 48;
constexpr uint64_t kGoldenHash = 0xe0c903d9314be0abull;
constexpr uint64_t kGoldenSeed = 20260105;

void ExpectGolden(const Outcome& out) {
  EXPECT_EQ(out.result, LevelResult::Won);
  EXPECT_EQ(out.frames, kGoldenFrames);
  EXPECT_EQ(out.score, kGoldenScore);
  EXPECT_EQ(out.hash, kGoldenHash) << std::hex << "state hash 0x" << out.hash;
}

TEST(GameSceneTest, AScriptedFingerPlaysLevelOneToItsResultTheSameWayEveryRun) {
  engine::LogCapture log;
  engine::Log::SetStderrEnabled(false);
  Outcome first = PlayLevelOne(kGoldenSeed, log);
  Outcome second = PlayLevelOne(kGoldenSeed, log);
  engine::Log::SetStderrEnabled(true);
  ExpectGolden(first);
  ExpectGolden(second);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  for (const auto& line : log.lines())
    if (line.level != engine::LogLevel::Info) ADD_FAILURE() << line.text;
}

// The level state lives for the process; a world torn down in the middle of a level (as tests and
// benchmarks do) must not hand its level to the next world's scene.
TEST(GameSceneTest, ALevelLeftRunningByAnEarlierWorldDoesNotReachTheNextOne) {
  engine::LogCapture log;
  {
    player_test::GameSceneRun run(3);
    run.LiftFinger();
    PlayData::instance()->currentLevel = 51;
    ASSERT_TRUE(run.RunUntil([&] { return run.loop->runningSession() != nullptr; }, 600));
    auto* character = run.engine.Find("Player")->GetComponent<PlayerCharacter>();
    for (int i = 0; i < 60 * 20; ++i) {
      if (CharacterCollider* c = character->characterCollider.Get()) c->invincible = true;
      run.Frame();
    }
    ASSERT_EQ(SessionStats::instance()->currentLevel()->GetLevelResult(), LevelResult::Unknown);
  }
  ExpectGolden(PlayLevelOne(kGoldenSeed, log));
}

}  // namespace

#include "Player/CharacterCollider.h"
#include "Player/PlayerCharacter.h"
#include "Player/PlayerShooting.h"
#include "Tools/AudioController.h"
#include "engine/audio/AudioSource.h"

namespace {

TEST(GameSceneTest, TheFlashAndTheFireSoundRunWhileTheFingerIsDown) {
  engine::Log::SetStderrEnabled(false);
  player_test::GameSceneRun run(11);
  ASSERT_TRUE(run.RunUntil([&] { return run.loop->runningSession() != nullptr; }, 120));
  // Gives the scripted finger half a second of play, so that shooting is under way when it is
  // checked.
  for (int i = 0; i < 30; ++i) run.Frame();
  auto* character = run.engine.Find("Player")->GetComponent<PlayerCharacter>();
  auto* shooting = run.engine.Find("Player")->GetComponent<PlayerShooting>();
  engine::ParticleSystem* flash = character->characterCollider->flashParticles();
  engine::AudioSource* fire = AudioController::instance()->fireAudioSource.Get();
  ASSERT_NE(flash, nullptr);
  ASSERT_NE(fire, nullptr);
  EXPECT_TRUE(shooting->firing());
  EXPECT_TRUE(flash->isPlaying());
  EXPECT_TRUE(fire->isPlaying());
  run.LiftFinger();
  // The checks come two frames after the lift, not in the same one.
  run.Frame();
  run.Frame();
  EXPECT_FALSE(shooting->firing());
  EXPECT_FALSE(flash->isPlaying());
  EXPECT_FALSE(fire->isPlaying());
  engine::Log::SetStderrEnabled(true);
}

}  // namespace

/// Gems arriving at the level's counter in quick succession chime a step higher each time.
TEST(GameSceneTest, GemsArrivingInQuickSuccessionClimbTheCombo) {
  player_test::GameSceneRun run(3);
  run.Frame();
  // The display is hidden until a level starts: its counter is found under its canvas.
  engine::GameObject* canvas = run.engine.Find("LevelInfoCanvas");
  engine::Transform* bar = canvas ? canvas->transform().Find("LevelInfoPanel/PlayingPanel/LevelGemBar") : nullptr;
  LevelGemBar* gems = bar ? bar->gameObject()->GetComponent<LevelGemBar>() : nullptr;
  engine::GameObject* holder = run.engine.Find("GemCombo");
  ASSERT_TRUE(gems && holder);
  auto* combo = holder->GetComponent<PlayComboAudio>();
  ASSERT_NE(combo, nullptr);
  for (int i = 1; i <= 3; ++i) {
    gems->CollectGem(1);
    EXPECT_EQ(combo->comboIndex(), i);
    run.Frame();
  }
  // A second without gems ends the run of chimes; the next starts again at the bottom.
  for (int i = 0; i < 70; ++i) run.Frame();
  EXPECT_FALSE(combo->playing());
  gems->CollectGem(1);
  EXPECT_EQ(combo->comboIndex(), 1);
}
