#include "UI/LevelInfoController.h"

#include <algorithm>
#include <cmath>

#include "Common/SaturatingCast.h"
#include "Enemy/Boss/BossController.h"
#include "Enemy/EnemyValue.h"
#include "Pet/PetController.h"
#include "Stats/LevelStats.h"
#include "Stats/SessionStats.h"
#include "Tools/AudioController.h"
#include "Tools/ShakeCamera.h"
#include "Tools/StringExtensions.h"
#include "Tools/VibrationController.h"
#include "UI/Animations/BaseAnimationController.h"
#include "UI/Animations/LevelInfoAnimationController.h"
#include "UI/Animations/SettingAnimationController.h"
#include "UI/BossAppearAnimationController.h"
#include "UI/Gems/LevelGemBar.h"
#include "UI/OfflineIncomeLink.h"
#include "UserData/GameSettings.h"
#include "UserData/PlayData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/text/Format.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

std::string LevelInfoController::FormatScore(int64_t score) {
  // 99999 is still written in grouped form; 100000 is the first brief one.
  return score < 100000 ? engine::FormatGrouped(score) : StringExtensions::ToBriefNumber(score);
}

int LevelInfoController::PercentLeft(float fractionLeft) {
  if (!(fractionLeft > 0)) return 0;  // NaN too
  const double left = std::min(static_cast<double>(fractionLeft), 1.0) * 100.0;
  // A fraction of whole kills stored in single precision lands a hair above or below its exact
  // value; rounding up must not count that hair as another percent.
  return static_cast<int>(std::ceil(left - 1e-3));
}

void LevelInfoController::OnEnable() {
  // The handlers capture this, so each is registered with this as owner and OnDisable removes it
  // by that owner. A subscription added here needs its removal there, or it would outlive the
  // display and double on the next enabling.
  SessionStats::onScoreChanged.Add([this](int64_t s) { OnScoreChanged(s); }, this);
  LevelStats::onProgressChanged.Add([this](float p) { OnProgressChanged(p); }, this);
  EnemyValue::onValueHitZero.Add([this](engine::GameObject* e) { OnValueHitZero(e); }, this);
  if (BossAppearAnimationController* banner = bossAppearAnimCtrler.Get()) {
    // The banner's appearance and disappearance are passed on as the fire events, so listeners
    // need not know the banner.
    banner->onBossUIAppear.Add([this] { fireDisableEvent.Raise(); }, this);
    banner->onBossUIDisappear.Add([this] { fireEnableEvent.Raise(); }, this);
  }
  if (AudioController* audio = AudioController::instance()) audio->RandomPlayBg();
}

void LevelInfoController::OnDisable() {
  LateUpdate();  // a score of this frame is still written
  SessionStats::onScoreChanged.RemoveOwner(this);
  LevelStats::onProgressChanged.RemoveOwner(this);
  EnemyValue::onValueHitZero.RemoveOwner(this);
  if (BossAppearAnimationController* banner = bossAppearAnimCtrler.Get()) {
    banner->onBossUIAppear.RemoveOwner(this);
    banner->onBossUIDisappear.RemoveOwner(this);
  }
  _scoreTween.Destroy();
  _scoreTween = {};
}

void LevelInfoController::Update() {
  if (engine::Image* gauge = _petCoolDownProgress.Get())
    if (PetController* pet = _petController.Get()) gauge->SetFillAmount(pet->GetCoolDownProgress());
}

void LevelInfoController::OnApplicationPause(bool paused) {
  // Returning to the app does not resume the level; that takes a call to OnResume.
  if (paused) OnPause();
}

void LevelInfoController::LateUpdate() {
  if (!_scoreToShow) return;
  if (engine::Text* text = scoreText.Get()) {
    text->SetText(FormatScore(*_scoreToShow));
    FitScore(*text);
  }
  _scoreToShow.reset();
}

void LevelInfoController::OnScoreChanged(int64_t score) {
  _scoreToShow = score;
  if (_firstTimeIgnoreScale) {
    _firstTimeIgnoreScale = false;
    return;
  }
  engine::Text* text = scoreText.Get();
  if (!text || _scoreTween.IsActive()) return;
  engine::Transform& t = text->transform();
  const glm::vec3 rest = t.localScale();
  engine::Ref<engine::Text> label = text;
  _scoreTween = engine::Tweens::Scale(t, scoreTextEndScale, scaleScoreTextDuration).OnComplete([this, label, rest] {
    if (!label) return;
    _scoreTween = engine::Tweens::Scale(label->transform(), rest, scaleScoreTextDuration).OnComplete([this] {
      _scoreTween = {};
    });
  });
}

void LevelInfoController::FitScore(engine::Text& text) {
  // A long score shrinks to the width of its place, between the pause button and the wallet,
  // rather than running under them.
  if (_scoreFontSize <= 0) _scoreFontSize = text.fontSize();
  // The built size is restored before measuring, so the width is that of the full-size text.
  // Without this, each long score would shrink the last result further and a shorter one would
  // never grow back.
  text.SetFontSize(_scoreFontSize);
  const engine::RectTransform* rect = text.rectTransform();
  const float room = rect ? rect->rect().width : 0.0f, width = text.preferredWidth();
  // With a built size of 60, a room of 300 and a width of 400, the size becomes 60 * 300 / 400 =
  // 45. The cast drops any fraction, so the text errs on the narrow side, and the size stays at
  // least 1.
  if (room > 0 && width > room)
    text.SetFontSize(std::max(1, static_cast<int>(static_cast<float>(_scoreFontSize) * room / width)));
}

void LevelInfoController::OnProgressChanged(float progress) {
  engine::Slider* bar = levelProgress.Get();
  // Progress counts what is done, the display what is left: 0.4 done sets the bar to 0.6 and the
  // text to 60%.
  float left = 1.0f - progress;
  if (bar) {
    bar->SetValue(left);
    left = bar->value();  // after the bar's own range limit
  }
  if (engine::Text* text = currentLevelProgressText.Get()) text->SetText(std::to_string(PercentLeft(left)) + "%");
}

void LevelInfoController::OnValueHitZero(engine::GameObject* enemy) {
  if (engine::Camera* camera = engine::Camera::main())
    if (auto* shake = camera->gameObject()->GetComponent<ShakeCamera>()) shake->PlayExplosionShake();
  if (VibrationController* vibration = VibrationController::instance()) vibration->Impact();
  if (AudioController* audio = AudioController::instance()) {
    // The boss is told by its component; a null enemy gets the ordinary death sound.
    const bool boss = enemy && enemy->GetComponent<BossController>();
    audio->PlayAudio(boss ? _bossDiedAudioClip : _enemyDiedAudioClip);
  }
}

void LevelInfoController::ResetForNewLevel() {
  _firstTimeIgnoreScale = true;
  if (SessionStats* session = SessionStats::instance()) OnScoreChanged(session->GetScore());
  OnProgressChanged(0.0f);
  if (engine::GameObject* fw = _firework.Get()) engine::Destroy(fw);
  _firework = {};
  if (LevelInfoAnimationController* panel = _levelInfoAnimationController.Get()) {
    engine::Ref<LevelInfoAnimationController> self = panel;
    engine::Ref<BossAppearAnimationController> banner = bossAppearAnimCtrler;
    panel->inStartAction = [self, banner] {
      if (self) self->inStartAction = nullptr;
      if (banner) banner->Reset();
      if (LevelGemBar* gems = LevelGemBar::instance()) gems->ResetForNewLevel();
    };
  }
  if (PlayData* play = PlayData::instance()) SaturatingCast::Increment(play->fullScreenVideoCounter);
}

void LevelInfoController::OnLevelPassed() {
  // The display is put away while the revive offer shows; a kill that lands just after the
  // revive can pass the level before the display is back, and the way to the results below
  // runs on this object, so it must be active.
  if (!gameObject()->activeInHierarchy()) gameObject()->SetActive(true);
  // Kept in _firework so that ResetForNewLevel can remove it.
  if (fireworkVfxTemplate) _firework = fireworkVfxTemplate.Instantiate();
  fireDisableEvent.Raise();
  AudioController* audio = AudioController::instance();
  if (audio) {
    audio->PlayAudio(_victoryAudioClip);
    audio->StopFireAudio();
  }
  StartCoroutine(GoToResultsLater());
  if (audio) audio->PlayLevelPassBg();
}

engine::Routine LevelInfoController::GoToResultsLater() {
  co_await engine::WaitForSeconds(3.0f);
  // The references are read after the wait, so a panel destroyed in those three seconds is found
  // missing rather than used.
  LevelInfoAnimationController* panel = _levelInfoAnimationController.Get();
  BaseAnimationController* results = _gameOverAnimationController.Get();
  if (panel) panel->Out(results ? results->gameObject() : nullptr);
}

void LevelInfoController::OnGameOver() {
  SessionStats* session = SessionStats::instance();
  // The results come in directly when no second chance is left or there is no session.
  if (session && session->IsSecondChanceAvailable()) {
    if (SettingAnimationController* revive = _adsResurrectAnimationController.Get()) revive->In();
  } else if (BaseAnimationController* results = _gameOverAnimationController.Get()) {
    results->In();
  }
  gameObject()->SetActive(false);
  if (AudioController* audio = AudioController::instance()) audio->StopFireAudio();
}

void LevelInfoController::OnPause() {
  engine::Engine& engine = engine::Engine::Current();
  // A stopped clock means the level is already paused, so a second call, such as the app going to
  // the background from the pause panel, changes nothing.
  if (!(engine.timeScale() > 0)) return;
  engine.SetTimeScale(0);
  if (AudioController* audio = AudioController::instance()) audio->SetSoundOnOff(false);
  if (engine::GameObject* p = _playingPanel.Get()) p->SetActive(false);
  if (engine::GameObject* p = _pausePanel.Get()) p->SetActive(true);
}

void LevelInfoController::OnResume() {
  // The scale goes back to 1, not to the value it had before the pause.
  engine::Engine::Current().SetTimeScale(1);
  OfflineIncomeLink::RequestPayoutCheck();
  if (AudioController* audio = AudioController::instance()) {
    const GameSettings* settings = GameSettings::instance();
    // OnPause mutes whatever the setting says, so the player's own choice is put back here;
    // without settings the sound comes on.
    audio->SetSoundOnOff(settings ? settings->soundFxOn : true);
  }
  if (engine::GameObject* p = _playingPanel.Get()) p->SetActive(true);
  if (engine::GameObject* p = _pausePanel.Get()) p->SetActive(false);
}

void LevelInfoController::RemapRefs(const engine::CloneMap& map) {
  map.Remap(_playingPanel);
  map.Remap(_pausePanel);
  map.Remap(scoreText);
  map.Remap(levelProgress);
  map.Remap(currentLevelProgressText);
  map.Remap(bossAppearAnimCtrler);
  map.Remap(_adsResurrectAnimationController);
  map.Remap(_gameOverAnimationController);
  map.Remap(_levelInfoAnimationController);
  map.Remap(_petController);
  map.Remap(_petCoolDownProgress);
}
