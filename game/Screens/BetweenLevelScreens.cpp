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
#include "UserData/IncomeProfile.h"
#include "UserData/PlayData.h"
#include "UserData/WeaponProfile.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/ui/Button.h"

namespace {

/// Opens the screen asked for on the command line once the scene has settled, the way a player
/// would: from the menu when it is up, then the tab.
class ScreenOpener : public engine::Component {
 public:
  BetweenLevelScreens::Handles screens;
  engine::Ref<engine::GameObject> menu;
  int frame = 0;

  void Update() override {
    ++frame;
    const std::string& name = BetweenLevelScreens::openAtStart;
    if (frame == 30) Open(name);
    if (frame == 80) {
      engine::Button* tab = name.rfind("upgrades-pet", 0) == 0 ? screens.upgrades.tabs[1]
                            : name == "upgrades-income"        ? screens.upgrades.tabs[2]
                            : name == "store-themes"           ? screens.store.themeTab
                                                               : nullptr;
      if (tab) tab->Invoke();
      if (name != "upgrades-pet-locked") engine::Destroy(gameObject());
    }
    // A locked pet chosen: the message bar tells its condition.
    if (frame == 110) {
      if (UpgradeController* upgrades = screens.upgrades.controller) upgrades->OnPetChange("2");
      engine::Destroy(gameObject());
    }
  }

 private:
  /// The menu hands over to `panel` as its button does; without a menu the panel comes in alone.
  void FromMenu(engine::GameObject* panel) {
    engine::GameObject* m = menu.Get();
    BaseAnimationController* menuPanel =
        m && m->activeInHierarchy() ? m->GetComponent<BaseAnimationController>() : nullptr;
    if (menuPanel) {
      menuPanel->Out(panel);
    } else if (auto* p = panel->GetComponent<BaseAnimationController>()) {
      p->In();
    }
  }

  void Open(const std::string& name) {
    engine::Log::Info("Opening the screen \"" + name + "\"");
    if (name.rfind("upgrades", 0) == 0) {
      FromMenu(screens.upgrades.root);
    } else if (name.rfind("store", 0) == 0) {
      FromMenu(screens.store.root);
    } else if (name == "signin") {
      FromMenu(screens.signIn.root);
    } else if (name == "offline") {
      // Three hours away with the fire rate upgraded once: the panel, not the quiet credit.
      if (WeaponProfile* weapons = WeaponProfile::instance(); weapons && weapons->fireRateLevel == 0) {
        weapons->fireRateLevel = 1;
      }
      if (IncomeProfile* income = IncomeProfile::instance()) {
        income->lastPayoutTime = engine::Clock::Current().Now().AddSeconds(-3 * 3600).ticks;
      }
      OfflineIncomeController::payoutCheckNeeded = true;
      screens.offlineIncome.controller->CheckOfflineIncome();
    } else if (name == "unlock") {
      // Enough games for the first locked items to be offered.
      if (PlayData* play = PlayData::instance()) play->gamesPlayed = std::max(play->gamesPlayed, 20);
      screens.unlock.controller->gameObject()->SetActive(true);
      screens.unlock.controller->Show();
    }
  }
};

/// The opener of this scene, told about the menu when it is wired.
engine::Ref<ScreenOpener> s_opener;

/// A gem of the burst: a small faceted diamond.
engine::Template BurstGem() {
  return engine::Template::FromRecipe("RewardGem", [](engine::GameObject& root) {
    const engine::Color gem = UiStyle::Current().colors.gem;
    const float r = 0.28f;
    auto* body = root.AddComponent<engine::ShapeRenderer>(
        engine::Shape2D::Polygon({{0, r}, {r * 0.8f, 0}, {0, -r}, {-r * 0.8f, 0}}), gem);
    body->sortingOrder = 200;
    auto* shine = root.AddComponent<engine::ShapeRenderer>(
        engine::Shape2D::Polygon({{0, r}, {r * 0.8f, 0}, {0, 0.1f * r}}), engine::Color(1, 1, 1, 0.45f));
    shine->sortingOrder = 201;
  });
}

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

bool BetweenLevelScreens::IsScreenName(const std::string& name) {
  for (const char* known : {"upgrades", "upgrades-pet", "upgrades-pet-locked", "upgrades-income", "store",
                            "store-themes", "unlock", "offline", "signin"}) {
    if (name == known) return true;
  }
  return false;
}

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
  h.unlock = RewardPopUps::BuildUnlock(engine);
  h.upgrades = UpgradeScreen::Build(engine, h.unlock.controller);
  h.store = StoreScreen::Build(engine);
  h.signIn = RewardPopUps::BuildSignIn(engine, fly);
  h.offlineIncome = RewardPopUps::BuildOfflineIncome(engine, fly);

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

  if (!openAtStart.empty()) {
    s_opener = engine.CreateObject("ScreenOpener")->AddComponent<ScreenOpener>();
    s_opener->screens = h;
  }
  return h;
}

void BetweenLevelScreens::WireMenu(const Handles& screens, engine::GameObject* menu,
                                   MainMenuAnimationController* menuAnimation) {
  if (ScreenOpener* opener = s_opener.Get()) opener->menu = menu;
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
