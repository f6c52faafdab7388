#pragma once
#include <functional>
#include <glm/glm.hpp>

#include "UI/Animations/BaseAnimationController.h"
#include "UI/Animations/UpgradeAnimationController.h"

/// The main menu: its logo, top-left buttons and bottom buttons slide in from off-screen and back
/// out, with a mask panel shown while they move. Coming in it opens the upgrade panel on the tab
/// the player can afford once the current level has been tried; going out it closes the upgrade
/// panel. Whenever the menu is disabled its elements jump off-screen, so every In slides them in.
class MainMenuAnimationController : public BaseAnimationController {
 public:
  ENGINE_CLONEABLE(MainMenuAnimationController)

  engine::Ref<engine::RectTransform> _topLeftBtnPanel;
  glm::vec2 _topLeftBtnPanelEndPosition{0.0f};
  engine::Ref<engine::RectTransform> _logo;
  glm::vec2 _logoEndPosition{0.0f};
  engine::Ref<engine::RectTransform> _bottomButtonPanel;
  glm::vec2 _bottomButtonEndPosition{0.0f};
  /// The upgrade panel's animation.
  engine::Ref<UpgradeAnimationController> _upgradeAnimationController;
  /// The upgrade guide and the upgrade screen; the two calls below reach them.
  engine::Ref<engine::GameObject> _upgradeGuideController;
  engine::Ref<engine::GameObject> _upgradeController;
  /// Opens the upgrade screen on a tab (the upgrade screen's Show).
  std::function<void(int)> showUpgrade;
  /// Hides the guide's hint for a tab (the upgrade guide's Hide).
  std::function<void(int)> hideUpgradeGuide;
  /// Shown while the menu moves.
  engine::Ref<engine::GameObject> _maskPanel;

  void Awake() override;
  void OnDisable() override;

  void ResetToEndPositions();
  /// The upgrade tab the player can afford: 0 weapons, 1 pet, 2 income; -1 for none.
  int CheckGemEnoughForUpgrade() const;

  void RemapRefs(const engine::CloneMap& map) override {
    BaseAnimationController::RemapRefs(map);
    map.Remap(_topLeftBtnPanel);
    map.Remap(_logo);
    map.Remap(_bottomButtonPanel);
    map.Remap(_upgradeAnimationController);
    map.Remap(_upgradeGuideController);
    map.Remap(_upgradeController);
    map.Remap(_maskPanel);
  }

 protected:
  void OnInStart() override;
  void OnOutStart(engine::GameObject* nextPanel) override;

 private:
  void SetMask(bool shown);

  glm::vec2 _topLeftBtnPanelBeginPosition{0.0f};
  glm::vec2 _logoBeginPosition{0.0f};
  glm::vec2 _bottomButtonBeginPosition{0.0f};
};
