#include "Screens/BetweenLevelScreens.h"

#include <algorithm>
#include <functional>

#include "Database/Gameplay.h"
#include "Pet/PetController.h"
#include "Screens/ProductArt.h"
#include "Screens/UiStyle.h"
#include "UI/Animations/BaseAnimationController.h"
#include "UI/Animations/MainMenuAnimationController.h"
#include "UI/Animations/StoreAnimationController.h"
#include "UI/Animations/UpgradeAnimationController.h"
#include "UI/Gems/CollectGemAnimation.h"
#include "UI/OfflineIncomeController.h"
#include "UI/OfflineIncomeLink.h"
#include "UI/SignInController.h"
#include "UI/Store/StoreController.h"
#include "UI/UnlockSuccessController.h"
#include "UI/UpgradeController.h"
#include "UI/UpgradeGuideController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/ui/Button.h"

namespace {

/// A gem of the burst: a small faceted diamond.
engine::Template BurstGem() {
  return engine::Template::FromRecipe("RewardGem", [](engine::GameObject& root) {
    const engine::Color gem = UiStyle::Current().colors.gem;
    const float r = 0.28f;
    auto* body = root.AddComponent<engine::ShapeRenderer>(
        engine::Shape2D::Polygon({{0, r}, {r * 0.8f, 0}, {0, -r}, {-r * 0.8f, 0}}), gem);
    body->sortingOrder = 200;
    // The highlight covers the upper right facet, from the tip to the right corner to just above
    // the centre (0.1 * 0.28 = 0.028). Its order 201 keeps it over the body at 200.
    auto* shine = root.AddComponent<engine::ShapeRenderer>(
        engine::Shape2D::Polygon({{0, r}, {r * 0.8f, 0}, {0, 0.1f * r}}), engine::Color(1, 1, 1, 0.45f));
    shine->sortingOrder = 201;
  });
}

// Replaces everything the button did on click, so any other close listener must be added after
// this runs.
void Back(engine::Button* button, BaseAnimationController* panel, engine::GameObject* menu) {
  engine::Ref<BaseAnimationController> from = panel;
  engine::Ref<engine::GameObject> to = menu;
  // Instead of closing onto the play field, the screen hands over to the menu.
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener([from, to] {
    BaseAnimationController* p = from.Get();
    if (!p) return;
    p->Out(to.Get());
  });
}

}  // namespace

BetweenLevelScreens::Handles BetweenLevelScreens::Build(engine::Engine& engine, CollectGemAnimation* fly,
                                                        PetController* pet, std::function<void()> restartStage) {
  ProductArt::RegisterAll();
  if (!fly) {
    engine::GameObject* burst = engine.CreateObject("RewardPayout");
    if (engine::Camera* camera = engine::Camera::main()) {
      burst->transform().SetPosition({camera->transform().position().x, camera->transform().position().y, 0.0f});
    }
    fly = burst->AddComponent<CollectGemAnimation>();
    fly->_template = BurstGem();
  }
  Handles h;
  h.unlock = UnlockScreen::Build(engine);
  h.upgrades = UpgradesScreen::Build(engine, h.unlock.controller);
  h.store = StoreScreen::Build(engine);
  h.signIn = SignInScreen::Build(engine, fly);
  h.offlineIncome = OfflineIncomeScreen::Build(engine, fly);

  engine::Ref<PetController> pets = pet;
  auto reload = [pets] {
    if (PetController* p = pets.Get()) p->Reload();
  };
  h.upgrades.controller->_reloadPetEvent.Add(reload);
  h.unlock.controller->_reloadPetEvent.Add(reload);
  if (restartStage) h.store.controller->_uiRestartGameEvent.Add(restartStage);

  // The menu's calls into the offline income and the unlock pop-ups.
  engine::Ref<OfflineIncomeController> offline = h.offlineIncome.controller;
  engine::Ref<UnlockSuccessController> unlock = h.unlock.controller;
  OfflineIncomeLink::requestPayoutCheck = [] { OfflineIncomeController::payoutCheckNeeded = true; };
  OfflineIncomeLink::checkOfflineIncome = [offline](std::function<void()> onFinish) {
    OfflineIncomeController* o = offline.Get();
    if (!o) {
      if (onFinish) onFinish();
      return;
    }
    o->OnFinishAction = std::move(onFinish);
    o->CheckOfflineIncome();
  };
  OfflineIncomeLink::showUnlockPopups = [unlock] {
    if (UnlockSuccessController* u = unlock.Get()) {
      u->gameObject()->SetActive(true);
      u->Show();
    }
  };

  return h;
}

void BetweenLevelScreens::WireMenu(const Handles& screens, engine::GameObject* menu,
                                   MainMenuAnimationController* menuAnimation, engine::GameObject* startGameTip) {
  if (startGameTip) screens.upgrades.animation->_startGameTip = startGameTip;
  Back(screens.store.back, screens.store.animation, menu);
  Back(screens.signIn.close, screens.signIn.root->GetComponent<BaseAnimationController>(), menu);
  // The upgrade sheet brings nothing in after it: the menu comes back beside it when it had gone.
  engine::Ref<engine::GameObject> menuRef = menu;
  screens.upgrades.close->onClick.AddListener([menuRef] {
    engine::GameObject* m = menuRef.Get();
    if (!m || m->activeSelf()) return;
    if (auto* panel = m->GetComponent<BaseAnimationController>()) panel->In();
  });
  if (!menuAnimation) return;
  menuAnimation->_upgradeAnimationController = screens.upgrades.animation;
  menuAnimation->_upgradeGuideController = screens.upgrades.guide->gameObject();
  menuAnimation->_upgradeController = screens.upgrades.root;
  menuAnimation->showUpgrade = screens.upgrades.show;
  engine::Ref<UpgradeGuideController> guide = screens.upgrades.guide;
  menuAnimation->hideUpgradeGuide = [guide](int tab) {
    if (guide) guide->Hide(tab);
  };
}
