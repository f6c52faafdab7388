#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <optional>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace engine

class BaseAnimationController;
class BossAppearAnimationController;
class LevelInfoAnimationController;
class PetController;
class SettingAnimationController;

/// The display shown while a level is played: score, the bar and percentage of the level still to
/// clear, the pet's cool-down gauge, pause and resume, the reaction to enemy deaths, the level
/// passed celebration with its hand-over to the results, and the choice between the revive offer
/// and the results when the player dies.
class LevelInfoController : public engine::Component {
 public:
  ENGINE_CLONEABLE(LevelInfoController)

  engine::Ref<engine::GameObject> _playingPanel;
  engine::Ref<engine::GameObject> _pausePanel;
  engine::Ref<engine::Text> scoreText;
  glm::vec3 scoreTextEndScale{1.0f, 1.0f, 1.0f};
  /// Seconds of each half of a pulse.
  float scaleScoreTextDuration = 1.0f;
  engine::Ref<engine::Slider> levelProgress;
  engine::Ref<engine::Text> currentLevelProgressText;
  engine::Ref<BossAppearAnimationController> bossAppearAnimCtrler;
  engine::Template fireworkVfxTemplate;
  engine::Ref<SettingAnimationController> _adsResurrectAnimationController;
  engine::Ref<BaseAnimationController> _gameOverAnimationController;
  engine::AudioClipRef _victoryAudioClip;
  engine::AudioClipRef _enemyDiedAudioClip;
  engine::AudioClipRef _bossDiedAudioClip;
  engine::Ref<LevelInfoAnimationController> _levelInfoAnimationController;
  engine::Ref<PetController> _petController;
  engine::Ref<engine::Image> _petCoolDownProgress;
  engine::Event<> fireEnableEvent;
  engine::Event<> fireDisableEvent;

  /// The score as the display writes it: grouped below 100000, brief from there on.
  static std::string FormatScore(int64_t score);
  /// The whole percentage of a level left, rounded up, for a fraction left (kept to 0..1). Exact
  /// for fractions of whole kills: 60 of 100 left is 60, not 61.
  static int PercentLeft(float fractionLeft);

  void ResetForNewLevel();
  void OnLevelPassed();
  void OnGameOver();
  void OnPause();
  void OnResume();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void LateUpdate() override;
  void OnApplicationPause(bool paused) override;
  void RemapRefs(const engine::CloneMap& map) override;

  bool pulsing() const { return _scoreTween.IsActive(); }
  engine::GameObject* firework() const { return _firework.Get(); }

 private:
  void OnScoreChanged(int64_t score);
  void FitScore(engine::Text& text);
  void OnProgressChanged(float progress);
  void OnValueHitZero(engine::GameObject* enemy);
  engine::Routine GoToResultsLater();

  engine::Tween _scoreTween;
  /// The score to write once this frame's hits are in: a busy frame changes it many times.
  std::optional<int64_t> _scoreToShow;
  bool _firstTimeIgnoreScale = false;
  int _scoreFontSize = 0;  // the score's size as built; a long score is drawn smaller
  engine::Ref<engine::GameObject> _firework;
};
