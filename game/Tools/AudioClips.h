#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

class AudioController;

/// The game's sounds, synthesised in code and registered by name in the engine's clip library:
/// the in-level music, the level-passed and game-over music, the automatic fire, the button
/// sounds and every effect of level play and the screens.
class AudioClips {
 public:
  // Music (looped).
  static constexpr const char* kPlayingBg1 = "bg_play_1";
  static constexpr const char* kPlayingBg2 = "bg_play_2";
  static constexpr const char* kPlayingBg3 = "bg_play_3";
  static constexpr const char* kLevelPassBg = "bg_level_pass";
  static constexpr const char* kGameOver = "bg_game_over";
  // The automatic fire (looped while the finger is down).
  static constexpr const char* kFire = "fire_loop";
  // Buttons.
  static constexpr const char* kUiClicked = "ui_click";
  static constexpr const char* kButtonOpen = "ui_open";
  static constexpr const char* kButtonClose = "ui_close";
  // Level play.
  static constexpr const char* kCombo = "combo";
  static constexpr const char* kEnemyDied = "enemy_died";
  static constexpr const char* kBossDied = "boss_died";
  static constexpr const char* kVictory = "victory";
  static constexpr const char* kGemCollected = "gem_collect";
  static constexpr const char* kPowerUpPickup = "powerup_pickup";
  static constexpr const char* kFistFire = "fist_fire";
  static constexpr const char* kFistHit = "fist_hit";
  static constexpr const char* kTimeSlowTick1 = "time_slow_tick_1";
  static constexpr const char* kTimeSlowTick2 = "time_slow_tick_2";
  static constexpr const char* kBossFury = "boss_fury";
  static constexpr const char* kBossAppear = "boss_appear";
  static constexpr const char* kBossAppear2 = "boss_appear_2";
  // Screens.
  static constexpr const char* kCrownAppear = "crown_appear";
  static constexpr const char* kCollectGems = "collect_gems";
  static constexpr const char* kUnlock = "unlock";
  static constexpr const char* kCollect = "collect";
  static constexpr const char* kDoubleCollect = "double_collect";
  static constexpr const char* kPrizeRoll = "prize_roll";
  static constexpr const char* kPrizeResult = "prize_result";

  /// Synthesises every clip and registers it (again) in the clip library.
  static void RegisterAll();
  /// Gets the sounds ready before play, so no frame stalls synthesising them: audible, they are
  /// synthesised on a worker thread and registered when first asked for (or by TakePrepared);
  /// with nothing to hear them, each name gets a silent clip at once.
  static void Prepare(bool audible);
  /// Registers the sounds Prepare synthesised, waiting for them if need be; false when none
  /// were pending.
  static bool TakePrepared();
  /// Every name above.
  static std::vector<std::string> Names();
  /// The named clip (registering all first if it is missing), or nullptr for an unknown name.
  static engine::AudioClipRef Get(const std::string& name);
  /// Gives the audio controller its music: the three in-level tracks and the level-passed track.
  static void SetUpMusic(AudioController& audio);

 private:
  static std::vector<engine::AudioClip> Synthesise();
};
