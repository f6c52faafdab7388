#include "UI/GameOverController.h"

#include <algorithm>

#include "Common/GameEvent.h"
#include "Common/SaturatingCast.h"
#include "Localization/LocalizationManager.h"
#include "Stats/LevelResult.h"
#include "Stats/LevelStats.h"
#include "Stats/SessionStats.h"
#include "Tools/AdjustPositionByTextLength.h"
#include "Tools/AdsManager.h"
#include "Tools/AudioController.h"
#include "Tools/StringExtensions.h"
#include "UI/Animations/BaseAnimationController.h"
#include "UI/Gems/CollectGemAnimation.h"
#include "UI/Gems/GemBar.h"
#include "UI/Gems/LevelGemBar.h"
#include "UI/LevelInfoController.h"
#include "UI/MainMenuController.h"
#include "UI/PrizeController.h"
#include "UserData/PlayData.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace {

// Gives an empty string when there is no localization manager, so callers need no check of their
// own.
std::string Term(const std::string& key) {
  const LocalizationManager* manager = LocalizationManager::instance();
  return manager ? manager->GetText(key) : std::string();
}

void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (engine::GameObject* g = go.Get()) g->SetActive(shown);
}

// Null both without a session and between levels, so callers test one pointer for either case.
LevelStats* CurrentLevel() {
  SessionStats* session = SessionStats::instance();
  return session ? session->currentLevel() : nullptr;
}

}  // namespace

int64_t GameOverController::LevelGems() {
  const LevelGemBar* gems = LevelGemBar::instance();
  return gems ? gems->GetGemNumber() : 0;
}

void GameOverController::OnEnable() {
  _done = false;
  _isVideoAdStart = false;
  PlayData* play = PlayData::instance();
  SessionStats* session = SessionStats::instance();
  _levelScore = session ? session->GetScore() : 0;
  // Kills that land after the level's end still score, after the loop wrote the best: the
  // best is this game's score then, in the record as on the screen (saved with the payout).
  if (play && session && (!play->highScore || play->highScore->score < _levelScore))
    play->UpdateHighScores(_levelScore, session->loadedCharacterId.value_or(""), session->loadedThemeId.value_or(""));
  _highScore = play && play->highScore ? play->highScore->score : 0;
  // Both numbers written one way, with thousands separators.
  if (engine::Text* t = _levelScoreText.Get()) t->SetText(engine::FormatGrouped(_levelScore));
  if (engine::Text* t = _highScoreText.Get())
    t->SetText(engine::Format(Term("GameOverHighScore"), engine::FormatGrouped(_highScore)));
  if (engine::Text* t = _currentLevelText.Get()) t->SetText(std::to_string(play ? play->currentLevel : 1));
  LevelStats* level = CurrentLevel();
  float left = level ? level->progressLeft() : 1.0f;
  if (engine::Slider* bar = _levelProgress.Get()) {
    bar->SetValue(left);
    left = bar->value();
  }
  if (engine::Text* t = _levelProgressText.Get())
    t->SetText(std::to_string(LevelInfoController::PercentLeft(left)) + "%");

  const int64_t gems = LevelGems();
  const std::string brief = StringExtensions::ToBriefNumber(gems);
  if (AdjustPositionByTextLength* adjuster = _positionAdjuster.Get()) {
    adjuster->UpdateText(brief);
  } else if (engine::Text* t = _levelGemText.Get()) {
    t->SetText(brief);
  }
  if (engine::Text* t = _doubleLevelGemText.Get())
    t->SetText(StringExtensions::ToBriefNumber(SaturatingCast::Mul(gems, static_cast<int64_t>(_videoRewardMultipler))));
  Show(_crownPanel, false);

  // Won or lost by the level's result: a kill landing after the death leaves no progress but a
  // lost level all the same.
  _won = level && level->GetLevelResult() == LevelResult::Won;
  if (!_won) {
    if (AudioController* audio = AudioController::instance()) audio->StopBg();
    StartCoroutine(PlayGameOverMusicLater());
    Show(_failScorePanel, true);
    Show(_passScorePanel, false);
  } else {
    if (play) SaturatingCast::Increment(play->rewardVideoLevelPassed);
    Show(_failScorePanel, false);
    Show(_passScorePanel, true);
    if (engine::Text* t = _currentPassLevelText.Get())
      t->SetText(engine::Format(Term("BeatLevel"), level ? level->levelNumber() : 0));
  }
  StartCoroutine(FillPrizeBar());
  const int32_t passed = play ? play->rewardVideoLevelPassed : 0;
  const bool prize = passed >= _maxGamePlayForPrize;
  Show(_happyPrizeLabel, !prize);
  Show(_doubleEarnBtn, !prize);
  Show(_prizeStartBtn, prize);
  if (engine::Slider* bar = _prizeSlider.Get()) bar->gameObject()->SetActive(true);
  if (GemBar* wallet = GemBar::instance()) wallet->In(0);
}

engine::Routine GameOverController::PlayGameOverMusicLater() {
  co_await engine::WaitForSeconds(_delayPlayGameOverAudioClip);
  if (AudioController* audio = AudioController::instance()) audio->PlayBg(_gameOverAudioClip);
}

// Animates the last step towards the prize, not the whole bar. With a target of 4 and 3 levels
// passed it runs from 0.5 to 0.75; a count above the target is capped, so the bar ends at 1. The
// counter is read after the wait, not when the screen opens.
engine::Routine GameOverController::FillPrizeBar() {
  co_await engine::WaitForSeconds(2.0f);
  const PlayData* play = PlayData::instance();
  // A games count of 0 would divide by zero: one passed level then fills the bar.
  const int32_t max = std::max(_maxGamePlayForPrize, 1);
  const int32_t n = std::min(play ? play->rewardVideoLevelPassed : 0, max);
  const float start = static_cast<float>(n - 1) / static_cast<float>(max);
  const float end = static_cast<float>(n) / static_cast<float>(max);
  float t = 0;
  while (t < 1.0f) {
    t += engine::Time::deltaTime();
    // The last frame usually carries t past 1; clamping it makes the bar stop exactly at the end
    // value after about one second.
    if (engine::Slider* bar = _prizeSlider.Get()) bar->SetValue(start + std::clamp(t, 0.0f, 1.0f) * (end - start));
    co_await engine::NextFrame();
  }
}

// Uses the scores captured in OnEnable. Equalling the best score is enough for the crown: 500
// against 500 shows it, 499 does not.
void GameOverController::OnLevelProgressAnimationCompleted() {
  if (_levelScore < _highScore) return;
  Show(_crownPanel, true);
  if (AudioController* audio = AudioController::instance()) audio->PlayAudio(_crownAppearAudioClip);
}

void GameOverController::OnNormalCollectBtnClick() {
  if (AdsManager* ads = AdsManager::Instance()) ads->SendEvent("Get_Diamond");
  Balance(LevelGems(), 6);
}

// Nothing is paid here: the doubled gems are paid from OnDoubleRewarded, when the ad service calls
// back. The flag set first makes the prize button ignore presses meanwhile.
void GameOverController::OnDoubleCollectBtnClick() {
  _isVideoAdStart = true;
  AdsManager* ads = AdsManager::Instance();
  if (!ads) return;
  ads->SendEvent("AD_2Diamond");
  engine::Ref<GameOverController> self = this;
  ads->PlayRewardVideo(
      [self] {
        if (GameOverController* results = self.Get()) results->OnDoubleRewarded();
      },
      "AD_2Diamond");
}

void GameOverController::OnDoubleRewarded() {
  // The ad may report back late. By then another claim may have set _done, or the screen may be
  // hidden, and paying would start a payout nobody is looking at.
  if (_done || !gameObject()->activeInHierarchy()) {
    engine::Log::Info("Double reward after the gems were claimed; nothing more is paid");
    return;
  }
  _isVideoAdStart = false;
  if (PlayData* play = PlayData::instance()) play->fullScreenVideoCounter = 0;
  // The gems are read again at reward time and multiplied with saturation, so a huge count stops
  // at the limit instead of wrapping. With the default multiplier 40 gems pay 80.
  Balance(SaturatingCast::Mul(LevelGems(), static_cast<int64_t>(_videoRewardMultipler)), 8);
}

void GameOverController::OnPrizeButtonCLick() {
  if (_isVideoAdStart) return;
  _isVideoAdStart = true;
  if (AdsManager* ads = AdsManager::Instance()) ads->SendEvent("HappyRewards_Button");
  PrizeController* reel = _prizeController.Get();
  if (!reel) {
    _isVideoAdStart = false;
    return;
  }
  reel->gemsToMultiply = LevelGems();
  engine::Ref<GameOverController> self = this;
  reel->Show([self](int32_t m) {
    if (GameOverController* results = self.Get()) results->OnPrizeResult(m);
  });
}

// A multiplier of 0 or less means no prize: the flag is released but the counters and the claim
// stay open, so the player can still collect another way. Otherwise 30 gems with a multiplier of 5
// pay 150.
void GameOverController::OnPrizeResult(int32_t multiplier) {
  const int64_t gems = LevelGems();
  engine::Log::Info("multipler: " + std::to_string(multiplier) + ", " + std::to_string(gems));
  _isVideoAdStart = false;
  if (multiplier <= 0) return;
  // Checked before the counters are reset, so a result arriving after another claim does not use
  // up the prize progress.
  if (_done) return;
  if (PlayData* play = PlayData::instance()) {
    play->rewardVideoLevelPassed = 0;
    play->fullScreenVideoCounter = 0;
  }
  Balance(SaturatingCast::Mul(gems, static_cast<int64_t>(multiplier)), 6);
}

// The steps run in a fixed order: panel out, sound, gem payout, restart event, menu. Each later
// step is a callback of the one before and looks the controller up again through its Ref, since it
// may be destroyed in between. Without a panel the chain starts at once.
bool GameOverController::Balance(int64_t gems, int32_t count) {
  if (_done) return false;
  // Set before any animation starts, so a second press during the panel's exit is refused.
  _done = true;
  BaseAnimationController* panel = gameObject()->GetComponent<BaseAnimationController>();
  engine::Ref<GameOverController> self = this;
  engine::Ref<BaseAnimationController> panelRef = panel;
  // Set before the change starts: a panel that goes out at once would otherwise lose it.
  auto afterOut = [self, panelRef, gems, count] {
    if (panelRef) panelRef->outFinishAction = nullptr;
    GameOverController* results = self.Get();
    if (!results) return;
    if (gems > 0)
      if (AudioController* audio = AudioController::instance()) audio->PlayAudio(results->_collectGemAudioClip);
    auto afterPayout = [self] {
      GameOverController* r = self.Get();
      if (!r) return;
      // Copied before the event is raised, so whatever its listeners do to this controller cannot
      // change which menu face is chosen.
      const bool won = r->_won;
      if (r->_uiRestartEvent) r->_uiRestartEvent->Raise();
      if (MainMenuController* menu = r->_mainMenuController.Get()) {
        if (won) {
          menu->ShowNextLevel();
        } else {
          menu->ShowRestartGame();
        }
      }
    };
    if (CollectGemAnimation* payout = results->_collectGemAnimation.Get()) {
      payout->Play(gems, afterPayout, count);
    } else {
      afterPayout();
    }
  };
  if (panel) {
    panel->outFinishAction = afterOut;
    panel->Out(nullptr);
  } else {
    afterOut();
  }
  return true;
}

// Lists every Ref field of the class; a new one needs its own line here to be remapped when the
// object is cloned.
void GameOverController::RemapRefs(const engine::CloneMap& map) {
  map.Remap(_levelScoreText);
  map.Remap(_highScoreText);
  map.Remap(_levelProgressText);
  map.Remap(_levelProgress);
  map.Remap(_currentLevelText);
  map.Remap(_levelGemText);
  map.Remap(_currentPassLevelText);
  map.Remap(_doubleLevelGemText);
  map.Remap(_mainMenuController);
  map.Remap(_failScorePanel);
  map.Remap(_passScorePanel);
  map.Remap(_crownPanel);
  map.Remap(_positionAdjuster);
  map.Remap(_collectGemAnimation);
  map.Remap(_prizeSlider);
  map.Remap(_happyPrizeLabel);
  map.Remap(_doubleEarnBtn);
  map.Remap(_prizeStartBtn);
  map.Remap(_prizeController);
}
