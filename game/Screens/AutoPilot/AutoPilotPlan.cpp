#include "Screens/AutoPilot/AutoPilotPlan.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Database/PetDatabase.h"
#include "Screens/AutoPilot/ScreenAutoPilot.h"
#include "Screens/Staging/ScreenTable.h"
#include "Stats/LevelStats.h"
#include "Stats/SessionStats.h"
#include "UI/Animations/MainMenuAnimationController.h"
#include "UI/GuideController.h"
#include "UI/MainMenuController.h"
#include "UI/PrizeController.h"
#include "UI/SignInController.h"
#include "UI/Store/ProductItem.h"
#include "UI/Store/StoreController.h"
#include "UI/UpgradeController.h"
#include "UserData/CharacterProfile.h"
#include "UserData/PetProfile.h"
#include "UserData/PlayData.h"
#include "UserData/ThemeProfile.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace {

using engine::Button;
using engine::GameObject;
using engine::Ref;

bool Up(const Ref<GameObject>& go) { return go && go->activeInHierarchy(); }

/// The visits of one screen: `number` grows each time it comes into view (looked at once a frame).
struct Visits {
  Ref<GameObject> screen;
  int number = 0;
  bool shown = false;
  int64_t frame = -1;

  void Look() {
    const int64_t now = engine::Engine::Current().frameCount();
    if (now == frame) return;
    frame = now;
    const bool up = Up(screen);
    if (up && !shown) ++number;
    shown = up;
  }
};

/// One round is the menu between two level ends: each screen is opened at most once a round, on
/// a fixed schedule by the round's number (counted from 0 at launch).
struct MenuRounds {
  struct Screen {
    std::string name;
    Ref<GameObject> root;
  };
  std::vector<Screen> screens;
  int64_t key = -1;
  int round = -1;
  std::set<std::string> opened;
  int64_t frame = -1;

  void Look() {
    const int64_t now = engine::Engine::Current().frameCount();
    if (now == frame) return;
    frame = now;
    const PlayData* play = PlayData::instance();
    const int64_t k = play ? static_cast<int64_t>(play->gamesPlayed) * 1000000 + play->currentLevel : 0;
    if (k != key) {
      key = k;
      ++round;
      opened.clear();
    }
    for (const Screen& s : screens)
      if (Up(s.root)) opened.insert(s.name);
  }
  /// Whether `name` is still to be opened this round and `when` holds. The first round, at launch,
  /// goes straight to play.
  bool Due(const std::string& name, bool when) {
    Look();
    return round > 0 && when && !opened.contains(name);
  }
};

/// A cell of the store that can be chosen: owned, not the one in use, on screen.
Button* OwnedOtherCell(const std::vector<Ref<GameObject>>& cells) {
  for (const Ref<GameObject>& cell : cells) {
    const ProductItem* item = cell ? cell->GetComponent<ProductItem>() : nullptr;
    if (!item || !cell->activeInHierarchy() || item->isSelected()) continue;
    const engine::Image* lock = item->_lockImage.Get();
    if (lock && lock->gameObject()->activeSelf()) continue;
    if (Button* button = cell->GetComponent<Button>()) return button;
  }
  return nullptr;
}

/// Picks another owned character or theme once a visit, while its page is shown.
void PickOwned(const Ref<GameObject>& store, const Ref<GameObject>& page, std::function<std::string()> inUse,
               std::function<const std::vector<Ref<GameObject>>&()> cells) {
  auto visits = std::make_shared<Visits>(Visits{store});
  auto seenVisit = std::make_shared<int>(0);
  auto before = std::make_shared<std::string>();
  ScreenAutoPilot::RegisterPick(store.Get(), 25, [=]() -> Button* {
    visits->Look();
    if (!visits->shown) return nullptr;
    if (*seenVisit != visits->number) {
      *seenVisit = visits->number;
      *before = inUse();
    }
    if (inUse() != *before || !Up(page)) return nullptr;
    return OwnedOtherCell(cells());
  });
}

void PlanUpgrades(const UpgradesScreen::Handles& u) {
  UpgradeController* c = u.controller;
  // Whatever is affordable, on the page shown.
  for (Button* buy : {c->fireRateButton.Get(), c->firePowerButton.Get(), c->gemButton.Get(),
                      c->offlineIncomeButton.Get(), c->_petUpgrade1Button.Get(), c->_petUpgrade2Button.Get()})
    ScreenAutoPilot::Register(buy, 30);
  // Every tab once a visit.
  auto visits = std::make_shared<Visits>(Visits{u.root});
  auto pages = std::make_shared<std::set<size_t>>();
  auto seenVisit = std::make_shared<int>(0);
  std::vector<Ref<Button>> tabs(std::begin(u.tabs), std::end(u.tabs));
  Ref<UpgradeController> controller = c;
  ScreenAutoPilot::RegisterPick(u.root, 25, [=]() -> Button* {
    visits->Look();
    if (!visits->shown || !controller) return nullptr;
    if (*seenVisit != visits->number) {
      *seenVisit = visits->number;
      pages->clear();
    }
    for (size_t i = 0; i < controller->_upgradePanels.size(); ++i)
      if (Up(controller->_upgradePanels[i])) pages->insert(i);
    for (size_t i = 0; i < tabs.size(); ++i)
      if (!pages->contains(i)) return tabs[i].Get();
    return nullptr;
  });
  // Another owned pet once a visit (not the one on trial offer, which asks for an ad).
  auto petVisit = std::make_shared<int>(0);
  auto petBefore = std::make_shared<std::string>();
  ScreenAutoPilot::RegisterPick(u.root, 27, [=]() -> Button* {
    visits->Look();
    PetProfile* pets = PetProfile::instance();
    const PetDatabase* table = PetDatabase::instance();
    if (!visits->shown || !controller || !pets || !table) return nullptr;
    if (*petVisit != visits->number) {
      *petVisit = visits->number;
      *petBefore = pets->activePetId;
    }
    if (pets->activePetId != *petBefore || controller->_upgradePanels.size() < 2 || !Up(controller->_upgradePanels[1]))
      return nullptr;
    const LevelStats* level = SessionStats::instance() ? SessionStats::instance()->currentLevel() : nullptr;
    const std::string offered = level && level->availableTrialPetId ? *level->availableTrialPetId : "";
    const std::vector<PetDefinition>& all = table->GetAllPets();
    const size_t n = std::min(all.size(), controller->_petSelectBtns.size());
    size_t active = 0;
    for (size_t i = 0; i < n; ++i)
      if (all[i].id == pets->activePetId) active = i;
    for (size_t step = 1; step < n; ++step) {
      const size_t i = (active + step) % n;
      if (pets->IsPetUnlocked(all[i].id) && all[i].id != offered) return controller->_petSelectBtns[i].Get();
    }
    return nullptr;
  });
  ScreenAutoPilot::Register(u.close, 15);
}

void PlanStore(const StoreScreen::Handles& s) {
  Ref<StoreController> store = s.controller;
  Ref<GameObject> root = s.root;
  static const std::vector<Ref<GameObject>> kNone;
  PickOwned(
      root, store ? store->_characterPanel : Ref<GameObject>(),
      [] { return CharacterProfile::instance() ? CharacterProfile::instance()->activeCharacterId : std::string(); },
      [store]() -> const std::vector<Ref<GameObject>>& { return store ? store->characterItems() : kNone; });
  PickOwned(
      root, store ? store->_themePanel : Ref<GameObject>(),
      [] { return ThemeProfile::instance() ? ThemeProfile::instance()->activeThemeId : std::string(); },
      [store]() -> const std::vector<Ref<GameObject>>& { return store ? store->themeItems() : kNone; });
  // The themes once a visit, after the characters.
  auto visits = std::make_shared<Visits>(Visits{root});
  auto seenVisit = std::make_shared<int>(0);
  Ref<Button> themeTab = s.themeTab;
  ScreenAutoPilot::RegisterPick(s.root, 22, [=]() -> Button* {
    visits->Look();
    if (!visits->shown || !store) return nullptr;
    if (Up(store->_themePanel)) *seenVisit = visits->number;
    return *seenVisit == visits->number ? nullptr : themeTab.Get();
  });
  // A locked card's requirement is not looked for; should one show, it closes.
  ScreenAutoPilot::Register(s.conditionClose, 16);
  ScreenAutoPilot::Register(s.back, 15);
}

void PlanMenu(const FrontEndFlow::Screens& s) {
  auto rounds = std::make_shared<MenuRounds>();
  for (const char* name : {"sign-in", "upgrades", "store", "settings"})
    rounds->screens.push_back({name, ScreenTable::Find(name)->root(s)});
  Ref<MainMenuAnimationController> menu = s.menu.animation;
  Ref<MainMenuController> menuController = s.menu.controller;
  ScreenAutoPilot::Register(s.menu.signIn, 14, [rounds] {
    const PlayData* play = PlayData::instance();
    return rounds->Due("sign-in", play && play->canSignOrResign());
  });
  ScreenAutoPilot::Register(s.menu.upgrades, 13, [rounds, menu] {
    return menu && rounds->Due("upgrades", menu->CheckGemEnoughForUpgrade() >= 0);
  });
  ScreenAutoPilot::Register(s.menu.store, 12, [rounds, menuController] {
    const bool newItem = menuController && Up(menuController->_redPoint);
    rounds->Look();
    return rounds->Due("store", newItem || rounds->round % 3 == 1);
  });
  ScreenAutoPilot::Register(s.menu.settings, 11, [rounds] {
    rounds->Look();
    return rounds->Due("settings", rounds->round % 6 == 2);
  });
  ScreenAutoPilot::Register(s.menu.play, 10);
}

}  // namespace

void AutoPilotPlan::Register(const FrontEndFlow::Screens& s) {
  // The first-time guide goes before anything else.
  ScreenAutoPilot::Register(s.guide.upgradeStep, 90);
  ScreenAutoPilot::Register(s.guide.fireRateStep, 90);
  PlanMenu(s);
  ScreenAutoPilot::Register(s.revive.revive, 50, true);
  ScreenAutoPilot::Register(s.results.prize, 40, true);
  ScreenAutoPilot::Register(s.results.doubleCollect, 30, true);
  ScreenAutoPilot::Register(s.results.collect, 20);
  // The reel is watched while it turns and celebrates; it closes by itself then.
  Ref<PrizeController> reel = s.prizeReel.controller;
  ScreenAutoPilot::Register(
      s.prizeReel.spin, 60, [reel] { return reel && reel->state() == PrizeController::State::Wait; }, true);
  ScreenAutoPilot::Register(s.prizeReel.close, 5, [reel] {
    return reel && reel->state() != PrizeController::State::PlayPrizeAnimaion &&
           reel->state() != PrizeController::State::End;
  });
  const BetweenLevelScreens::Handles& b = s.betweenLevels;
  ScreenAutoPilot::Register(b.unlock.unlock, 45, true);
  ScreenAutoPilot::Register(b.unlock.close, 8);
  ScreenAutoPilot::Register(b.offlineIncome.doubled, 45, true);
  ScreenAutoPilot::Register(b.offlineIncome.collect, 25);
  PlanUpgrades(b.upgrades);
  PlanStore(b.store);
  // The sign-in: today's award, doubled by ad when there is one.
  Ref<SignInController> signIn = b.signIn.controller;
  auto canSign = [signIn] { return signIn && signIn->canSignIn; };
  ScreenAutoPilot::Register(signIn ? signIn->_doubleAward.Get() : nullptr, 26, canSign, true);
  ScreenAutoPilot::Register(signIn ? signIn->_signIn.Get() : nullptr, 25, canSign);
  ScreenAutoPilot::Register(b.signIn.close, 15);
  ScreenAutoPilot::Register(s.settings.close, 15);

  for (const ScreenTable::Row& row : ScreenTable::Rows()) ScreenAutoPilot::Watch(row.root(s), row.name);
}
