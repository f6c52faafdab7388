#include "UI/MainMenuController.h"

#include "Common/SaturatingCast.h"
#include "Localization/LocalizationManager.h"
#include "Stats/LevelStats.h"
#include "Stats/SessionStats.h"
#include "Tools/AdsManager.h"
#include "Tools/AudioController.h"
#include "Tools/StringExtensions.h"
#include "UI/Animations/MainMenuAnimationController.h"
#include "UI/OfflineIncomeLink.h"
#include "UserData/CharacterProfile.h"
#include "UserData/PlayData.h"
#include "UserData/ThemeProfile.h"
#include "engine/core/GameObject.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

std::string Term(const std::string& key) {
  // Without a manager the term is an empty string, not the key.
  const LocalizationManager* manager = LocalizationManager::instance();
  return manager ? manager->GetText(key) : std::string();
}

void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (engine::GameObject* g = go.Get()) g->SetActive(shown);
}

}  // namespace

void MainMenuController::Awake() { Show(_nextLevelPanel, false); }

void MainMenuController::OnEnable() {
  if (AudioController* audio = AudioController::instance()) audio->StopBg();
  PlayData* play = PlayData::instance();
  // Without a play record or a high score the panel keeps the state it had.
  if (play && play->highScore) {
    const int64_t best = play->highScore->score;
    if (best < 1) {
      Show(_highScorePanel, false);
    } else {
      Show(_highScorePanel, true);
      if (engine::Text* text = _highScoreText.Get()) {
        const std::string digits = std::to_string(best);
        text->SetText(digits);
        // The badge stands to the left of the number, so its place depends on how wide the digits
        // are in the label's own font, size and style.
        const int width =
            StringExtensions::CalculateTextLength(digits, *text->font(), text->fontSize(), text->fontStyle());
        if (engine::Image* badge = _theBestImage.Get()) {
          engine::RectTransform* rt = badge->rectTransform();
          // Measured from the fixed start, not from the badge's present place, so repeated
          // openings do not push it along. With a start of -120 and digits 80 wide, x is -200.
          rt->SetAnchoredPosition({_theBestStartX - static_cast<float>(width), rt->anchoredPosition().y});
        }
      }
    }
  }
  if (engine::Text* text = _currentLevelText.Get())
    text->SetText(engine::Format(Term("CurrentLevel"), play ? play->currentLevel : 1));
  ShowOfflineIncome();
  UpdateStoreDot();
  bool trial = false;
  if (SessionStats* session = SessionStats::instance())
    if (const LevelStats* level = session->currentLevel())
      trial = level->availableTrialPetId && !level->availableTrialPetId->empty() &&
              !(level->trialPetId && !level->trialPetId->empty());
  Show(_petTrialLabel, trial);
}

void MainMenuController::Update() {
  UpdateStoreDot();
  if (PlayData* play = PlayData::instance()) Show(_redPoint2, play->canSignOrResign());
}

void MainMenuController::UpdateStoreDot() {
  CharacterProfile* characters = CharacterProfile::instance();
  ThemeProfile* themes = ThemeProfile::instance();
  Show(_redPoint, (characters && !characters->GetNewUnlockCharacters().empty()) ||
                      (themes && !themes->GetNewUnlockThemes().empty()));
}

void MainMenuController::ShowOfflineIncome() {
  // The unlock pop-ups are handed over as a callback to the income check rather than called
  // straight after it, so that the two need not appear together.
  OfflineIncomeLink::CheckOfflineIncome([] { OfflineIncomeLink::ShowUnlockPopups(); });
}

void MainMenuController::CountFinishedGame() {
  PlayData* play = PlayData::instance();
  if (!play) return;
  if (play->firstTimeGamePlayed <= 2) play->firstTimeGamePlayed += 1;
  if (play->firstTimeGamePlayed > 2) SaturatingCast::Increment(play->interactionAdsCounter);
  play->Save();
}

void MainMenuController::ShowRestartGame() {
  CountFinishedGame();
  Show(_restartGamePanel, true);
  Show(_nextLevelPanel, false);
  if (MainMenuAnimationController* panel = _animationController.Get()) panel->In();
}

void MainMenuController::ShowNextLevel() {
  CountFinishedGame();
  Show(_restartGamePanel, false);
  Show(_nextLevelPanel, true);
  // The record is taken to have moved on already: with currentLevel 5 the texts name 5 as the next
  // level and 4 as the one beaten.
  const int level = PlayData::instance() ? PlayData::instance()->currentLevel : 1;
  if (engine::Text* text = _nextLevelText.Get()) text->SetText(engine::Format(Term("NextLevel"), level));
  if (engine::Text* text = _lastLevelText.Get()) text->SetText(engine::Format(Term("BeatLevel2"), level - 1));
  if (engine::Text* text = _gameScoreText.Get())
    text->SetText(engine::FormatGrouped(SessionStats::instance() ? SessionStats::instance()->GetScore() : 0));
  if (MainMenuAnimationController* panel = _animationController.Get()) panel->In();
}

void MainMenuController::OnSignInButtonClicked() { SendEvent("SignIn_Button"); }

void MainMenuController::SendEvent(const std::string& eventName) {
  if (AdsManager* ads = AdsManager::Instance()) ads->SendEvent(eventName);
}

void MainMenuController::RemapRefs(const engine::CloneMap& map) {
  map.Remap(_animationController);
  map.Remap(_highScoreText);
  map.Remap(_currentLevelText);
  map.Remap(_highScorePanel);
  map.Remap(_theBestImage);
  map.Remap(_redPoint);
  map.Remap(_redPoint2);
  map.Remap(_restartGamePanel);
  map.Remap(_nextLevelPanel);
  map.Remap(_lastLevelText);
  map.Remap(_gameScoreText);
  map.Remap(_nextLevelText);
  map.Remap(_petTrialLabel);
}
