/*
 * Drives the menu and the upgrade screen through references and keeps no progress of its own. The
 * entry step swaps the two screens; the finishing step presses the upgrade button, saves the guide
 * flag and destroys the guide. A missing reference skips only the part that needs it.
 */
#include "UI/GuideController.h"

#include "Stats/PriceUtil.h"
#include "Tools/StringExtensions.h"
#include "UI/Animations/UpgradeAnimationController.h"
#include "UI/MainMenuController.h"
#include "UI/UpgradeController.h"
#include "UserData/PlayData.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

void GuideController::OnEnable() {
  // The price is worked out once per enabling and does not follow later changes.
  if (engine::Text* price = fireRatePriceText.Get())
    price->SetText(StringExtensions::ToBriefNumber(PriceUtil::CalculateFireRatePrice()));
}

void GuideController::OnClickUpgradeEntryButton() {
  if (MainMenuController* menu = _mainMenuController.Get()) menu->gameObject()->SetActive(false);
  UpgradeController* upgrades = _upgradeController.Get();
  if (!upgrades) return;
  if (auto* panel = upgrades->gameObject()->GetComponent<UpgradeAnimationController>()) panel->In();
}

void GuideController::OnGuideFinished() {
  if (UpgradeController* upgrades = _upgradeController.Get())
    // As a tap would: a button the screen shows as not pressable (too few gems, the cap) buys nothing.
    if (engine::Button* button = upgrades->fireRateButton.Get()) button->Invoke();
  if (PlayData* play = PlayData::instance()) {
    play->guide = 1;
    play->Save();
  }
  // Comes last, and runs even without a play record, so the guide leaves the screen either way.
  engine::Destroy(gameObject());
}

void GuideController::RemapRefs(const engine::CloneMap& map) {
  map.Remap(fireRatePriceText);
  map.Remap(_mainMenuController);
  map.Remap(_upgradeController);
}
