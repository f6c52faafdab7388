#include "Screens/Staging/ScreenStaging.h"

#include <algorithm>
#include <vector>

#include "Common/SaturatingCast.h"
#include "Database/Gameplay.h"
#include "Game/GameManager.h"
#include "Screens/Staging/ScreenTable.h"
#include "Stats/LevelResult.h"
#include "Stats/LevelStats.h"
#include "Stats/PriceUtil.h"
#include "Stats/SessionStats.h"
#include "UI/Animations/BaseAnimationController.h"
#include "UI/Animations/MainMenuAnimationController.h"
#include "UI/Gems/LevelGemBar.h"
#include "UserData/IncomeProfile.h"
#include "UserData/PlayData.h"
#include "UserData/WeaponProfile.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"

namespace {

/// Runs a shot's steps on their frames, then goes.
class ShotRunner : public engine::Component {
 public:
  ENGINE_CLONEABLE(ShotRunner)
  FrontEndFlow::Screens screens;
  GameManager* loop = nullptr;
  std::vector<ScreenTable::Step> steps;
  int frame = 0;

  void Update() override {
    ++frame;
    const ScreenTable::Stage stage{screens, loop};
    for (const ScreenTable::Step& step : steps)
      if (step.frame == frame && step.run) step.run(stage);
    if (std::none_of(steps.begin(), steps.end(), [this](const ScreenTable::Step& s) { return s.frame > frame; }))
      engine::Destroy(gameObject());
  }
};

}  // namespace

void ScreenStaging::Prepare() {
  const ScreenTable::Shot* shot = ScreenTable::FindShot(requested);
  if (shot && shot->prepare) shot->prepare();
}

bool ScreenStaging::HoldsTheGuide() {
  const ScreenTable::Row* row = nullptr;
  return ScreenTable::FindShot(requested, &row) && row->name != "guide";
}

void ScreenStaging::Start(engine::Engine& engine, const FrontEndFlow::Screens& screens, GameManager* loop) {
  const ScreenTable::Shot* shot = ScreenTable::FindShot(requested);
  if (!shot) return;
  engine::Log::Info("Opening the screen \"" + requested + "\"");
  if (shot->steps.empty()) return;
  auto* runner = engine.CreateObject("ScreenStaging")->AddComponent<ShotRunner>();
  runner->screens = screens;
  runner->loop = loop;
  runner->steps = shot->steps;
}

void ScreenStaging::FromMenu(engine::Button* button, engine::GameObject* panel) {
  if (button && button->gameObject()->activeInHierarchy()) {
    button->Invoke();
  } else if (auto* p = panel->GetComponent<BaseAnimationController>()) {
    p->In();
  }
}

void ScreenStaging::StartPlay(const FrontEndFlow::Screens& screens, GameManager* loop) {
  if (loop) loop->StartNewGame();
  screens.menu.animation->Out(screens.levelInfo.root);
}

void ScreenStaging::EndLevel(bool won) {
  PlayData* play = PlayData::instance();
  SessionStats* session = SessionStats::instance();
  LevelStats* level = session ? session->currentLevel() : nullptr;
  if (session) session->IncreaseScore(12345);
  if (level) {
    level->ResetForNewLevel(play ? play->currentLevel : 1, Gameplay::current(), WeaponProfile::instance(),
                            IncomeProfile::instance());
    level->smallEnemiesNeededCount = 100;
    level->SetSmallEnemiesKilledCount(won ? 100 : 60);
    level->SetLevelResult(won ? LevelResult::Won : LevelResult::Lost);
  }
  if (play && won) SaturatingCast::Increment(play->currentLevel);
}

void ScreenStaging::PlayLevel(const FrontEndFlow::Screens& screens, bool won) {
  screens.menu.root->SetActive(false);
  // The display's counter wakes with the display.
  screens.levelInfo.root->SetActive(true);
  screens.levelInfo.root->SetActive(false);
  if (LevelGemBar* gems = screens.levelInfo.levelGems) gems->CollectGem(25);
  EndLevel(won);
  // The best so far, as after a first game (the menu's face leaves it out: a new best would bring
  // the unlock pop-ups over it).
  SessionStats* session = SessionStats::instance();
  if (PlayData* play = PlayData::instance(); play && session) play->UpdateHighScores(session->GetScore(), "", "");
}

void ScreenStaging::PrepareGuide() {
  PlayData* play = PlayData::instance();
  if (!play) return;
  play->guide = 0;
  if (WeaponProfile* weapons = WeaponProfile::instance()) weapons->fireRateLevel = 0;
  // A staged wallet, not an earning: just enough for the first upgrade.
  play->SetGemBalance(std::max<int64_t>(play->gemBalance(), PriceUtil::CalculateFireRatePrice()));
}
