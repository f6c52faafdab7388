#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

class MainMenuController;
class UpgradeController;

/// The first-time guide: it leads the player from the main menu into the upgrades and presses
/// the first fire-rate upgrade for them. What shows it is the scene's choice; finishing records
/// it in the play record and removes the guide's object.
class GuideController : public engine::Component {
 public:
  ENGINE_CLONEABLE(GuideController)

  /// Shows the fire-rate upgrade's price while the guide is on.
  engine::Ref<engine::Text> fireRatePriceText;
  engine::Ref<MainMenuController> _mainMenuController;
  engine::Ref<UpgradeController> _upgradeController;

  /// The guide's first step: the menu goes at once (no out-animation) and the upgrades come in.
  void OnClickUpgradeEntryButton();
  /// The guide's last step: the fire-rate button is pressed as the player would press it, and
  /// the guide is done for good.
  void OnGuideFinished();

  void OnEnable() override;
  void RemapRefs(const engine::CloneMap& map) override;
};
