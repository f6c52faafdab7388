/*
 * Opens a panel that tells what a store cell still needs, and closes it again through Back. Show
 * takes a statistic and a threshold from the cell's definition.
 */
#include "UI/Store/UnlockConditionController.h"

#include <typeinfo>

#include "Localization/LocalizationManager.h"
#include "UI/Store/CharacterItem.h"
#include "UI/Store/ThemeItem.h"
#include "engine/text/Format.h"

void UnlockConditionController::Show(ProductItem* item) {
  if (!item) return;
  if (BaseAnimationController* panel = _animationController.Get()) panel->In();
  std::string key;
  int value = 0;
  // typeid accepts exactly a CharacterItem, while the dynamic_cast also takes classes derived from
  // ThemeItem; other cells leave key empty and value 0.
  if (typeid(*item) == typeid(CharacterItem)) {
    const auto* cell = static_cast<CharacterItem*>(item);
    key = cell->character.unlockStats;
    value = cell->character.unlockValue;
  } else if (const auto* cell = dynamic_cast<ThemeItem*>(item)) {
    key = cell->theme.unlockStats;
    value = cell->theme.unlockValue;
  }
  // The statistic's name is also the key of its condition text.
  LocalizationManager* loc = LocalizationManager::instance();
  if (engine::Text* text = _conditionText.Get()) text->SetText(engine::Format(loc ? loc->GetText(key) : "", value));
}

void UnlockConditionController::Back() {
  if (BaseAnimationController* panel = _animationController.Get()) panel->Out(nullptr);
}
