#include "Screens/Staging/ScreenTable.h"

#include <algorithm>
#include <utility>

#include "Screens/ScreenKit.h"
#include "Screens/Staging/ScreenStaging.h"
#include "Stats/LevelStats.h"
#include "Stats/SessionStats.h"
#include "UI/Animations/GameOverAnimationController.h"
#include "UI/Animations/LevelPassAnimationController.h"
#include "UI/Animations/SettingAnimationController.h"
#include "UI/BossAppearAnimationController.h"
#include "UI/GameOverController.h"
#include "UI/GuideController.h"
#include "UI/LevelInfoController.h"
#include "UI/MainMenuController.h"
#include "UI/OfflineIncomeController.h"
#include "UI/PrizeController.h"
#include "UI/SignInController.h"
#include "UI/Store/ProductItem.h"
#include "UI/Store/StoreController.h"
#include "UI/UnlockSuccessController.h"
#include "UI/UpgradeController.h"
#include "UserData/IncomeProfile.h"
#include "UserData/PlayData.h"
#include "UserData/WeaponProfile.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using Screens = FrontEndFlow::Screens;
using Stage = ScreenTable::Stage;

// The between-level screens open from the menu once it has come in; the flow's screens a little
// later, and what the in-level display shows once the display is in (its coming in resets it).
constexpr int kOpen = 30;
constexpr int kTab = 80;
constexpr int kThen = 110;
constexpr int kPlay = 40;
constexpr int kInPlay = 90;

void OpenUpgrades(const Stage& s) {
  ScreenStaging::FromMenu(s.screens.menu.upgrades, s.screens.betweenLevels.upgrades.root);
}
void OpenStore(const Stage& s) { ScreenStaging::FromMenu(s.screens.menu.store, s.screens.betweenLevels.store.root); }
void TapLockedCard(const Stage& s) {
  const StoreController* store = s.screens.betweenLevels.store.controller;
  for (const engine::Ref<engine::GameObject>& cell : store->characterItems()) {
    const ProductItem* item = cell ? cell->GetComponent<ProductItem>() : nullptr;
    const engine::Image* lock = item ? item->_lockImage.Get() : nullptr;
    if (!lock || !lock->gameObject()->activeSelf()) continue;
    if (auto* button = cell->GetComponent<engine::Button>()) button->Invoke();
    return;
  }
}
void PetTab(const Stage& s) { s.screens.betweenLevels.upgrades.tabs[1]->Invoke(); }

void OpenOfflineIncome(const Stage& s) {
  // Three hours away with the fire rate upgraded once: the panel, not the quiet credit.
  if (WeaponProfile* weapons = WeaponProfile::instance(); weapons && weapons->fireRateLevel == 0)
    weapons->fireRateLevel = 1;
  if (IncomeProfile* income = IncomeProfile::instance())
    income->lastPayoutTime = engine::Clock::Current().Now().AddSeconds(-3 * 3600).ticks;
  OfflineIncomeController::payoutCheckNeeded = true;
  s.screens.betweenLevels.offlineIncome.controller->CheckOfflineIncome();
}

void OpenUnlock(const Stage& s) {
  // Enough games for the first locked items to be offered.
  if (PlayData* play = PlayData::instance()) play->gamesPlayed = std::max(play->gamesPlayed, 20);
  UnlockSuccessController* unlock = s.screens.betweenLevels.unlock.controller;
  unlock->gameObject()->SetActive(true);
  unlock->Show();
}

void LevelPass(const Stage& s) {
  const LevelInfoScreen::Handles& display = s.screens.levelInfo;
  const SessionStats* session = SessionStats::instance();
  const LevelStats* level = session ? session->currentLevel() : nullptr;
  if (display.levelPassTitle)
    display.levelPassTitle->SetText(engine::Format(ScreenKit::Term("BeatLevel"), level ? level->levelNumber() : 1));
  display.levelPass->In();
}

void Results(const Stage& s, bool won) {
  ScreenStaging::PlayLevel(s.screens, won);
  s.screens.results.animation->In();
}

engine::Button* ButtonOf(engine::RectTransform* rect) {
  return rect ? rect->gameObject()->GetComponent<engine::Button>() : nullptr;
}

/// The menu and the in-level display.
std::vector<ScreenTable::Row> MenuAndPlayRows() {
  using Row = ScreenTable::Row;
  return {
      Row{"main-menu",
          "MainMenuController",
          [](const Screens& s) { return s.menu.root; },
          nullptr,
          {{"main-menu", nullptr, {}},
           {"main-menu-next",
            nullptr,
            {{kPlay,
              [](const Stage& s) {
                s.screens.menu.root->SetActive(false);
                ScreenStaging::EndLevel(true);
                s.screens.menu.root->SetActive(true);
                s.screens.menu.controller->ShowNextLevel();
              }}}}}},
      Row{"level-info",
          "LevelInfoController",
          [](const Screens& s) { return s.levelInfo.root; },
          // On the pause, the way back is the resume button.
          [](const Screens& s) {
            engine::RectTransform* resume = s.levelInfo.resumeButton;
            const bool paused = resume && resume->gameObject()->activeInHierarchy();
            return ButtonOf(paused ? resume : s.levelInfo.pauseButton);
          },
          {{"level-info", nullptr, {{kPlay, [](const Stage& s) { ScreenStaging::StartPlay(s.screens, s.loop); }}}},
           {"pause",
            nullptr,
            {{kPlay, [](const Stage& s) { ScreenStaging::StartPlay(s.screens, s.loop); }},
             {kInPlay, [](const Stage& s) { s.screens.levelInfo.controller->OnPause(); }}}},
           {"boss",
            nullptr,
            {{kPlay, [](const Stage& s) { ScreenStaging::StartPlay(s.screens, s.loop); }},
             {kInPlay,
              [](const Stage& s) {
                s.screens.levelInfo.bossBanner->bossPanel->SetActive(true);
                s.screens.levelInfo.bossBanner->PlayAppearAnimation();
              }}}},
           {"level-pass",
            nullptr,
            {{kPlay, [](const Stage& s) { ScreenStaging::StartPlay(s.screens, s.loop); }}, {kInPlay, LevelPass}}}}},
  };
}

/// The end of a level: the revive offer, the results and the prize reel.
std::vector<ScreenTable::Row> LevelEndRows() {
  using Row = ScreenTable::Row;
  return {
      Row{"revive",
          "ResurrectController",
          [](const Screens& s) { return s.revive.root; },
          nullptr,
          {{"revive",
            nullptr,
            {{kPlay,
              [](const Stage& s) {
                ScreenStaging::PlayLevel(s.screens, false);
                s.screens.revive.animation->In();
              }}}}}},
      Row{"results",
          "GameOverController",
          [](const Screens& s) { return s.results.root; },
          [](const Screens& s) { return s.results.collect; },
          {{"results", nullptr, {{kPlay, [](const Stage& s) { Results(s, false); }}}},
           {"results-won", nullptr, {{kPlay, [](const Stage& s) { Results(s, true); }}}}}},
      Row{"prize-reel",
          "PrizeController",
          [](const Screens& s) { return s.prizeReel.root; },
          [](const Screens& s) { return s.prizeReel.close; },
          {{"prize-reel",
            nullptr,
            {{kPlay,
              [](const Stage& s) {
                Results(s, false);
                s.screens.results.controller->OnPrizeButtonCLick();
              }}}},
           // The spin asked for: the rewarded video plays (with --ads grant the reel then spins
           // and shows what was won).
           {"prize-reel-spin",
            nullptr,
            {{kPlay,
              [](const Stage& s) {
                Results(s, false);
                s.screens.results.controller->OnPrizeButtonCLick();
              }},
             {kThen, [](const Stage& s) { s.screens.prizeReel.controller->OnStartButtonClick(); }}}}}},
  };
}

/// The screens between levels and the pop-ups over the menu, and the first-time guide.
std::vector<ScreenTable::Row> BetweenLevelRows() {
  using Row = ScreenTable::Row;
  return {
      Row{"upgrades",
          "UpgradeController",
          [](const Screens& s) { return s.betweenLevels.upgrades.root; },
          [](const Screens& s) { return s.betweenLevels.upgrades.close; },
          {{"upgrades", nullptr, {{kOpen, OpenUpgrades}}},
           {"upgrades-pet", nullptr, {{kOpen, OpenUpgrades}, {kTab, PetTab}}},
           // A locked pet chosen: the message bar tells its condition.
           {"upgrades-pet-locked",
            nullptr,
            {{kOpen, OpenUpgrades},
             {kTab, PetTab},
             {kThen, [](const Stage& s) { s.screens.betweenLevels.upgrades.controller->OnPetChange("2"); }}}},
           {"upgrades-income",
            nullptr,
            {{kOpen, OpenUpgrades},
             {kTab, [](const Stage& s) { s.screens.betweenLevels.upgrades.tabs[2]->Invoke(); }}}}}},
      Row{"store",
          "StoreController",
          [](const Screens& s) { return s.betweenLevels.store.root; },
          [](const Screens& s) { return s.betweenLevels.store.back; },
          {{"store", nullptr, {{kOpen, OpenStore}}},
           {"store-themes",
            nullptr,
            {{kOpen, OpenStore}, {kTab, [](const Stage& s) { s.screens.betweenLevels.store.themeTab->Invoke(); }}}}}},
      // The requirement of a locked card, over the store (its builder is the store's).
      Row{"unlock-condition",
          "UnlockConditionController",
          [](const Screens& s) { return s.betweenLevels.store.conditionPopUp; },
          [](const Screens& s) { return s.betweenLevels.store.conditionClose; },
          {{"unlock-condition", nullptr, {{kOpen, OpenStore}, {kTab, TapLockedCard}}}},
          // The pilot does not tap locked cards.
          false},
      Row{"sign-in",
          "SignInController",
          [](const Screens& s) { return s.betweenLevels.signIn.root; },
          [](const Screens& s) { return s.betweenLevels.signIn.close; },
          {{"sign-in",
            nullptr,
            {{kOpen,
              [](const Stage& s) {
                ScreenStaging::FromMenu(s.screens.menu.signIn, s.screens.betweenLevels.signIn.root);
              }}}},
           // Today's award just taken: the gems on their way, the day marked (a second later the
           // pop-up closes by itself).
           {"sign-in-collected",
            nullptr,
            {{kOpen,
              [](const Stage& s) {
                ScreenStaging::FromMenu(s.screens.menu.signIn, s.screens.betweenLevels.signIn.root);
              }},
             {kThen, [](const Stage& s) { s.screens.betweenLevels.signIn.controller->_signIn->Invoke(); }}}}}},
      Row{"offline-income",
          "OfflineIncomeController",
          [](const Screens& s) { return s.betweenLevels.offlineIncome.root; },
          [](const Screens& s) { return s.betweenLevels.offlineIncome.collect; },
          {{"offline-income", nullptr, {{kOpen, OpenOfflineIncome}}}}},
      Row{"unlock",
          "UnlockSuccessController",
          [](const Screens& s) { return s.betweenLevels.unlock.root; },
          [](const Screens& s) { return s.betweenLevels.unlock.close; },
          {{"unlock", nullptr, {{kOpen, OpenUnlock}}}}},
      Row{"settings",
          "SettingController",
          [](const Screens& s) { return s.settings.root; },
          [](const Screens& s) { return s.settings.close; },
          {{"settings",
            nullptr,
            {{kPlay,
              [](const Stage& s) {
                s.screens.menu.root->SetActive(false);
                s.screens.menu.root->SetActive(true);
                s.screens.settings.animation->In();
              }}}}}},
      // The first-time guide over the menu, then over the upgrades (it takes its first step itself).
      Row{"guide",
          "GuideController",
          [](const Screens& s) { return s.guide.controller ? s.guide.controller->gameObject() : nullptr; },
          nullptr,
          {{"guide", ScreenStaging::PrepareGuide, {}}, {"guide-upgrades", ScreenStaging::PrepareGuide, {}}}},
  };
}

std::vector<ScreenTable::Row> MakeRows() {
  std::vector<ScreenTable::Row> rows = MenuAndPlayRows();
  for (auto* part : {LevelEndRows, BetweenLevelRows})
    for (ScreenTable::Row& row : part()) rows.push_back(std::move(row));
  return rows;
}

}  // namespace

const std::vector<ScreenTable::Row>& ScreenTable::Rows() {
  static const std::vector<Row> rows = MakeRows();
  return rows;
}

const ScreenTable::Row* ScreenTable::Find(const std::string& name) {
  for (const Row& row : Rows())
    if (row.name == name) return &row;
  return nullptr;
}

const ScreenTable::Shot* ScreenTable::FindShot(const std::string& name, const Row** row) {
  for (const Row& r : Rows()) {
    for (const Shot& shot : r.shots) {
      if (shot.name != name) continue;
      if (row) *row = &r;
      return &shot;
    }
  }
  return nullptr;
}

std::string ScreenTable::ShotNames(size_t width, const std::string& indent) {
  std::string out;
  std::string line = indent;
  for (const Row& row : Rows()) {
    for (const Shot& shot : row.shots) {
      const std::string word = shot.name + ",";
      if (line.size() > indent.size() && line.size() + 1 + word.size() > width) {
        out += line + "\n";
        line = indent;
      }
      line += (line.size() > indent.size() ? " " : "") + word;
    }
  }
  line.pop_back();  // the last comma
  return out + line;
}
