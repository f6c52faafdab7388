#include "UI/Animations/MainMenuAnimationController.h"

#include <string>

#include "Database/Gameplay.h"
#include "Stats/PriceUtil.h"
#include "UI/Animations/GemBarLink.h"
#include "UserData/PetProfile.h"
#include "UserData/PlayData.h"
#include "UserData/WeaponProfile.h"

void MainMenuAnimationController::Awake() {
  BaseAnimationController::Awake();
  if (engine::RectTransform* r = _topLeftBtnPanel.Get()) _topLeftBtnPanelBeginPosition = r->anchoredPosition();
  if (engine::RectTransform* r = _logo.Get()) _logoBeginPosition = r->anchoredPosition();
  if (engine::RectTransform* r = _bottomButtonPanel.Get()) _bottomButtonBeginPosition = r->anchoredPosition();
  ResetToEndPositions();
}

// Leaves the parts waiting off-screen, which is why OnInStart can start its slides without placing
// them first.
void MainMenuAnimationController::OnDisable() { ResetToEndPositions(); }

void MainMenuAnimationController::ResetToEndPositions() {
  if (engine::RectTransform* r = _logo.Get()) r->SetAnchoredPosition(_logoEndPosition);
  if (engine::RectTransform* r = _topLeftBtnPanel.Get()) r->SetAnchoredPosition(_topLeftBtnPanelEndPosition);
  if (engine::RectTransform* r = _bottomButtonPanel.Get()) r->SetAnchoredPosition(_bottomButtonEndPosition);
}

void MainMenuAnimationController::SetMask(bool shown) {
  if (engine::GameObject* mask = _maskPanel.Get()) mask->SetActive(shown);
}

// Tests the tabs in the order 0, 1, 2 and returns the first with a price the balance covers, so a
// player who can afford both a pet and an income upgrade gets 1. Without play data there is no
// balance to compare, hence -1.
int MainMenuAnimationController::CheckGemEnoughForUpgrade() const {
  const PlayData* play = PlayData::instance();
  if (!play) return -1;
  const int64_t gems = play->gemBalance();
  const WeaponProfile* weapons = WeaponProfile::instance();
  const Gameplay* gameplay = Gameplay::current();
  const PetProfile* pets = PetProfile::instance();
  const std::string petId = pets ? pets->activePetId : PetProfile::defaultPetId;

  const int fireRateLevel = weapons ? weapons->fireRateLevel : 0;
  // The fire rate counts only below its top level: with a top level of 10, level 9 is open and
  // level 10 is not, and gems that cover just its price then do not select tab 0. Without a
  // gameplay object it counts as closed.
  const bool fireRateOpen = gameplay && fireRateLevel < gameplay->maxFireRateLevel();
  if (gems >= PriceUtil::CalculateFirePowerPrice() || (gems >= PriceUtil::CalculateFireRatePrice() && fireRateOpen))
    return 0;
  if (gems >= PriceUtil::CalculatePetPrice1(petId) || gems >= PriceUtil::CalculatePetPrice2(petId)) return 1;
  if (gems >= PriceUtil::CalculateOfflineIncomePrice() || gems >= PriceUtil::CalculateGemPrice()) return 2;
  return -1;
}

void MainMenuAnimationController::OnInStart() {
  SetMask(true);
  const int index = CheckGemEnoughForUpgrade();
  const PlayData* play = PlayData::instance();
  if (index >= 0 && play && play->currentLevelAttempts > 0) {
    // Both calls may be unset, and calling an empty std::function throws.
    if (showUpgrade) showUpgrade(index);
    if (hideUpgradeGuide) hideUpgradeGuide(index);
  }
  SlideTo(_logo, _logoBeginPosition, 0.0f);
  GemBarLink::In(_delay);
  SlideTo(_bottomButtonPanel, _bottomButtonBeginPosition, _delay);
  SlideTo(_topLeftBtnPanel, _topLeftBtnPanelBeginPosition, _delay, [this] {
    SetMask(false);
    OnInFinish();
  });
}

void MainMenuAnimationController::OnOutStart(engine::GameObject* nextPanel) {
  SetMask(true);
  GemBarLink::Out(0.0f);
  // Out is ignored unless the upgrade panel is fully in, so the menu need not check its state
  // here.
  if (UpgradeAnimationController* upgrade = _upgradeAnimationController.Get()) upgrade->Out(nullptr);
  SlideTo(_bottomButtonPanel, _bottomButtonEndPosition, 0.0f);
  SlideTo(_topLeftBtnPanel, _topLeftBtnPanelEndPosition, 0.0f);
  auto finish = FinishOut(nextPanel);
  // The logo gets the delay on the way out and so carries the finish; the mask comes off before
  // the finish step runs.
  SlideTo(_logo, _logoEndPosition, _delay, [this, finish] {
    SetMask(false);
    finish();
  });
}
