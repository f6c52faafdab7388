#include "UI/UpgradeController.h"

#include <algorithm>

#include "Common/SaturatingCast.h"
#include "Database/Gameplay.h"
#include "Database/PetDatabase.h"
#include "Localization/LocalizationManager.h"
#include "Pet/PetAbility.h"
#include "Stats/LevelStats.h"
#include "Stats/PriceUtil.h"
#include "Stats/SessionStats.h"
#include "Tools/AdsManager.h"
#include "Tools/StringExtensions.h"
#include "UI/MessageBar.h"
#include "UserData/IncomeProfile.h"
#include "UserData/PetProfile.h"
#include "UserData/PlayData.h"
#include "UserData/UnlockStats.h"
#include "UserData/WeaponProfile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"

namespace {

constexpr const char* kFireRateMax = "Fire rate reaches the max value..";

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* go = object.Get()) go->SetActive(active);
}

// Overload for component references: it switches the whole game object that carries the component,
// not just the component.
template <typename T>
void SetActive(const engine::Ref<T>& component, bool active) {
  if (T* c = component.Get()) c->gameObject()->SetActive(active);
}

void SetInteractable(const engine::Ref<engine::Button>& button, bool interactable) {
  if (engine::Button* b = button.Get()) b->SetInteractable(interactable);
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (engine::Text* t = label.Get()) t->SetText(text);
}

std::string Term(const std::string& key) {
  LocalizationManager* loc = LocalizationManager::instance();
  return loc ? loc->GetText(key) : std::string();
}

template <typename T>
T* At(const std::vector<engine::Ref<T>>& list, size_t i) {
  return i < list.size() ? list[i].Get() : nullptr;
}

int MaxFireRateLevel() {
  const Gameplay* tuning = Gameplay::current();
  // Without a current tuning object the cap comes from a default-constructed Gameplay, so there is
  // a limit in either case.
  return tuning ? tuning->maxFireRateLevel() : Gameplay().maxFireRateLevel();
}

std::string ActivePetId() {
  const PetProfile* pets = PetProfile::instance();
  return pets ? pets->activePetId : PetProfile::defaultPetId;
}

// Points at the profile's own record rather than a copy: Raise changes the level through it and
// then saves the profile. Null when there is no profile.
PetInfo* ActivePetInfo() {
  PetProfile* pets = PetProfile::instance();
  return pets ? pets->GetPetInfoById(pets->activePetId) : nullptr;
}

PetDefinition ActivePetDefinition() {
  PetDatabase* db = PetDatabase::instance();
  return db ? db->GetPetDefinitionById(ActivePetId()) : PetDefinition();
}

// Treats an unset optional and an empty string alike, so a caller that gets false may dereference
// the optional.
bool Empty(const std::optional<std::string>& id) { return !id || id->empty(); }

}  // namespace

// Maps "1" to "5" to the ad key of that pet's trial button; any other id gives an empty key.
std::string UpgradeController::TrialKey(const std::string& id) {
  if (id == "1") return "Fulllevel_Squirrel_Button";
  if (id == "2") return "Fulllevel_Monkey_Button";
  if (id == "3") return "Fulllevel_Goat_Button";
  if (id == "4") return "Fulllevel_Fox_Button";
  if (id == "5") return "Fulllevel_Raccoon_Button";
  return "";
}

LevelStats* UpgradeController::CurrentLevel() {
  SessionStats* session = SessionStats::instance();
  return session ? session->currentLevel() : nullptr;
}

void UpgradeController::Start() {
  engine::Ref<UpgradeController> self(this);
  // Ties a button to a member function. The listener holds a Ref instead of this and does nothing
  // once the Ref yields null.
  auto bind = [self](const engine::Ref<engine::Button>& button, void (UpgradeController::*handler)()) {
    if (engine::Button* b = button.Get()) {
      b->onClick.AddListener([self, handler] {
        if (UpgradeController* me = self.Get()) (me->*handler)();
      });
    }
  };
  bind(fireRateButton, &UpgradeController::UpgradeFireRate);
  bind(firePowerButton, &UpgradeController::UpgradeFirePower);
  bind(gemButton, &UpgradeController::UpgradeGems);
  bind(offlineIncomeButton, &UpgradeController::UpgradeOfflineIncome);
  bind(_petUpgrade1Button, &UpgradeController::UpgradePet1);
  bind(_petUpgrade2Button, &UpgradeController::UpgradePet2);
  bind(fireRateAdsButton, &UpgradeController::UpgradeFireRateByAds);
  bind(firePowerAdsButton, &UpgradeController::UpgradeFirePowerByAds);
  bind(gemAdsButton, &UpgradeController::UpgradeGemsByAds);
  bind(offlineIncomeAdsButton, &UpgradeController::UpgradeOfflineIncomeByAds);
  bind(_petUpgrade1AdsButton, &UpgradeController::UpgradePet1ByAds);
  bind(_petUpgrade2AdsButton, &UpgradeController::UpgradePet2ByAds);
  // These fill the cached prices, so they must come before CheckButtonStates, which would
  // otherwise judge the buttons by prices not yet computed.
  UpdateFireRate();
  UpdateFirePower();
  UpdateGem();
  UpdateOfflineIncome();
  UpdateAllPetIcons();
  UpdatePetOption1();
  UpdatePetOption2();
  CheckButtonStates();
}

void UpgradeController::OnEnable() {
  if (AdsManager* ads = AdsManager::Instance()) {
    ads->SendEvent("Upgrade_UI");
    ads->OnEnterAdsScene("Upgrade_UI");
    // The order matters: availability is true only if a level is running, and that makes the
    // dereference of CurrentLevel() valid. A trial already taken is not announced again.
    if (IsPetMaxLevelTrialAvailable() && Empty(CurrentLevel()->trialPetId)) {
      if (PetDatabase* db = PetDatabase::instance()) {
        const std::vector<PetDefinition>& defs = db->GetAllPets();
        for (size_t i = 0; i < defs.size(); ++i) {
          // The key follows the pet's place in the list, counted from 1: the third pet has i = 2
          // and gives TrialKey("3"), "Fulllevel_Goat_Button".
          if (defs[i].id == *CurrentLevel()->availableTrialPetId) ads->OnEnterAdsScene(TrialKey(std::to_string(i + 1)));
        }
      }
    }
  }
  // Remembered so that OnDisable can tell whether another pet was chosen while the screen was
  // open.
  _activePetIdOnEnable = ActivePetId();
  CheckButtonStates();
  UpdateAllPetIcons();
  UpdatePetOption1();
  UpdatePetOption2();
}

void UpgradeController::OnDisable() {
  PetProfile* pets = PetProfile::instance();
  // If the active pet is the one from OnEnable, nothing is saved and no reload is raised here.
  if (!pets || pets->activePetId == _activePetIdOnEnable) return;
  pets->Save();
  _reloadPetEvent.Raise();
}

void UpgradeController::Show(int index) {
  if (UpgradeAnimationController* panel = _upgradeAnimationController.Get()) panel->In();
  gameObject()->SetActive(true);
  if (index == 1) SetActive(_petTrialLabel, false);
  // Checked before the loop below hides the pages, so a wrong index cannot leave the screen blank.
  // The panel has been opened by then in any case.
  if (index < 0 || static_cast<size_t>(index) >= _upgradePanels.size()) {
    engine::Log::Warning("UpgradeController: no tab " + std::to_string(index) + "; the pages stay as they are");
    return;
  }
  for (const engine::Ref<engine::GameObject>& page : _upgradePanels) SetActive(page, false);
  SetActive(_upgradePanels[static_cast<size_t>(index)], true);
}

void UpgradeController::CheckAndShowUnlockSuccessPanel() {
  if (UnlockSuccessController* unlock = _unlockSuccessController.Get()) unlock->Show();
}

// Labels ---------------------------------------------------------------------------------------

void UpgradeController::UpdateFireRate() {
  // The price is kept in a field because Buy charges that field and CheckButtonStates compares
  // with it: the player pays what the label shows.
  _fireRatePrice = PriceUtil::CalculateFireRatePrice();
  SetText(fireRatePriceText, StringExtensions::ToBriefNumber(_fireRatePrice));
  const WeaponProfile* weapons = WeaponProfile::instance();
  // Without a weapon profile the label shows 3 as its fallback; the percentage labels below fall
  // back to 100 in the same way.
  SetText(fireRateText, engine::Format(Term("fireRateUnit"), weapons ? weapons->bulletsPerSecond() : 3));
}

void UpgradeController::UpdateFirePower() {
  _firePowerPrice = PriceUtil::CalculateFirePowerPrice();
  SetText(firePowerPriceText, StringExtensions::ToBriefNumber(_firePowerPrice));
  const WeaponProfile* weapons = WeaponProfile::instance();
  SetText(firePowerText, engine::Format("{0}%", weapons ? weapons->firePowerPercentage() : 100));
}

void UpgradeController::UpdateGem() {
  _gemPrice = PriceUtil::CalculateGemPrice();
  SetText(gemPriceText, StringExtensions::ToBriefNumber(_gemPrice));
  const IncomeProfile* income = IncomeProfile::instance();
  SetText(gemText, engine::Format("{0}%", income ? income->gemPercentage() : 100));
}

void UpgradeController::UpdateOfflineIncome() {
  _offlineIncomePrice = PriceUtil::CalculateOfflineIncomePrice();
  SetText(offlineIncomePriceText, StringExtensions::ToBriefNumber(_offlineIncomePrice));
  const IncomeProfile* income = IncomeProfile::instance();
  SetText(offlineIncomeText, engine::Format("{0}%", income ? income->offlineIncomePercentage() : 100));
}

void UpgradeController::UpdatePetOption1() { UpdatePetOption(1); }
void UpgradeController::UpdatePetOption2() { UpdatePetOption(2); }

// Serves both ability slots: 1 picks the first set of widgets and fields, any other value the
// second. It sets the label image, the buttons, the value text and the cached price for the active
// pet.
void UpgradeController::UpdatePetOption(int ability) {
  const bool first = ability == 1;
  const std::string id = ActivePetId();
  const PetInfo* info = ActivePetInfo();
  const PetDefinition def = ActivePetDefinition();
  const int maxLevel = first ? def.ability1maxLevel : def.ability2maxLevel;
  const int level = info ? (first ? info->abilityUpgradeValue1 : info->abilityUpgradeValue2) : 0;
  // During a trial the pet counts as fully raised, so the max button replaces both upgrade
  // buttons. Otherwise level 4 of 5 can still be raised and level 5 of 5 cannot.
  const bool canRaise = !IsCurrentPetMaxLevelTrial() && level < maxLevel;

  if (engine::Image* label = (first ? _petLabel1 : _petLabel2).Get()) {
    LocalizationManager* loc = LocalizationManager::instance();
    const TermData* term = loc ? loc->GetTerm(first ? def.abilityLabel1 : def.abilityLabel2) : nullptr;
    // The ability's label is a picture that depends on the language. A missing term, or one that
    // is not a sprite, leaves the present picture in place.
    if (term && term->termType == TermType::Sprite) {
      label->SetSprite(term->sprite);
      label->SetNativeSize();
    }
  }
  SetActive(first ? _petUpgrade1Button : _petUpgrade2Button, canRaise);
  SetActive(first ? _petUpgrade1AdsButton : _petUpgrade2AdsButton, canRaise);
  SetActive(first ? _petOption1MaxButton : _petOption2MaxButton, !canRaise);

  // With no record for the pet, a default PetInfo stands in, so that the ability value can still
  // be computed and shown.
  PetInfo shown;
  if (info) shown = *info;
  const float value =
      first ? PetAbility::CalculatePetAbilityValue1(shown, def) : PetAbility::CalculatePetAbilityValue2(shown, def);
  SetText(first ? petText1 : petText2, engine::Format(Term(first ? def.abilityText1 : def.abilityText2), value));

  // A reference to the field of the chosen slot, so the assignment below updates the price that
  // Buy will charge.
  int64_t& price = first ? _petPrice1 : _petPrice2;
  price = first ? PriceUtil::CalculatePetPrice1(id) : PriceUtil::CalculatePetPrice2(id);
  SetText(first ? petPriceText1 : petPriceText2, StringExtensions::ToBriefNumber(price));
}

// Dresses each pet's cell as locked, unlocked or active. The widget lists run parallel to the
// database's pets by index; At gives null past the end of a list, so a short list only skips that
// widget.
void UpgradeController::UpdateAllPetIcons() {
  PetDatabase* db = PetDatabase::instance();
  const PetProfile* pets = PetProfile::instance();
  if (!db || !pets) return;
  const std::vector<PetDefinition>& defs = db->GetAllPets();
  const LevelStats* current = CurrentLevel();
  // current may be null; the availability test in front guards the read of trialPetId.
  const bool trialOffered = IsPetMaxLevelTrialAvailable() && Empty(current->trialPetId);
  for (size_t i = 0; i < defs.size(); ++i) {
    const PetDefinition& def = defs[i];
    // Switched off for every cell first and on again only for the active pet, so the shadow leaves
    // the pet that was active before.
    if (engine::Image* shadow = At(_petShadows, i)) shadow->gameObject()->SetActive(false);
    engine::Image* buttonImage = nullptr;
    if (engine::Button* select = At(_petSelectBtns, i))
      buttonImage = select->gameObject()->GetComponent<engine::Image>();
    engine::Image* icon = At(_petIcons, i);
    std::string iconSprite;
    std::string buttonSprite;
    if (pets->IsPetUnlocked(def.id)) {
      const bool active = def.id == pets->activePetId;
      buttonSprite = active ? _petSelectedBgSprite : _petUnlockBgSprite;
      iconSprite = active ? def.selectedIcon : def.unlockIcon;
      if (engine::Image* shadow = At(_petShadows, i); shadow && active) shadow->gameObject()->SetActive(true);
    } else {
      buttonSprite = _petLockBgSprite;
      iconSprite = def.lockIcon;
    }
    if (buttonImage) buttonImage->SetSprite(buttonSprite);
    if (icon) {
      icon->SetSprite(iconSprite);
      icon->SetNativeSize();
    }
    // The optional is dereferenced only when trialOffered is true, which implies that it holds an
    // id.
    const bool offered = trialOffered && def.id == *current->availableTrialPetId;
    if (engine::GameObject* label = At(_petTrailLabels, i)) label->SetActive(offered);
    if (engine::GameObject* mark = At(_petAdIcons, i)) mark->SetActive(offered);
  }
  if (defs.size() > _petIcons.size() || defs.size() > _petSelectBtns.size()) {
    engine::Log::Warning("UpgradeController: fewer pet cells than pets; the extra pets are not shown");
  }
}

// Sets which buttons can be pressed and which pet buttons are visible, from the gem balance and
// the cached prices. Call it after any change of balance, level or active pet.
void UpgradeController::CheckButtonStates() {
  const PlayData* play = PlayData::instance();
  const WeaponProfile* weapons = WeaponProfile::instance();
  const int64_t balance = play ? play->gemBalance() : 0;
  SetActive(fireRateButton, true);
  // An exact balance is enough: 500 gems pay a price of 500. Fire rate is also blocked at its
  // maximum level, which the other three buttons here do not check.
  SetInteractable(fireRateButton, balance >= _fireRatePrice && weapons && weapons->fireRateLevel < MaxFireRateLevel());
  SetActive(firePowerButton, true);
  SetInteractable(firePowerButton, balance >= _firePowerPrice);
  SetActive(gemButton, true);
  SetInteractable(gemButton, balance >= _gemPrice);
  SetActive(offlineIncomeButton, true);
  SetInteractable(offlineIncomeButton, balance >= _offlineIncomePrice);

  // A pet on trial already acts at full level, so its upgrades are hidden and the rest is skipped;
  // the lines below would show the buttons again.
  if (IsCurrentPetMaxLevelTrial()) {
    SetActive(_petUpgrade1Button, false);
    SetActive(_petUpgrade2Button, false);
    SetActive(_petUpgrade1AdsButton, false);
    SetActive(_petUpgrade2AdsButton, false);
    return;
  }
  SetInteractable(_petUpgrade1Button, balance >= _petPrice1);
  SetInteractable(_petUpgrade2Button, balance >= _petPrice2);
  const PetInfo* info = ActivePetInfo();
  const PetDefinition def = ActivePetDefinition();
  // Visibility follows the level cap alone, while the gem price decides only whether the gem
  // button can be pressed. A player short of gems therefore still sees the video button.
  const bool below1 = info && info->abilityUpgradeValue1 < def.ability1maxLevel;
  const bool below2 = info && info->abilityUpgradeValue2 < def.ability2maxLevel;
  SetActive(_petUpgrade1Button, below1);
  SetActive(_petUpgrade1AdsButton, below1);
  SetActive(_petUpgrade2Button, below2);
  SetActive(_petUpgrade2AdsButton, below2);
}

// Purchases ------------------------------------------------------------------------------------

bool UpgradeController::SpendGems(int64_t price) {
  PlayData* play = PlayData::instance();
  if (!play) return false;
  // The guide presses the fire-rate button in code and a price can be stale: never go below 0.
  if (!play->SpendGems(price)) {
    engine::Log::Warning("UpgradeController: " + std::to_string(play->gemBalance()) + " gems do not pay " +
                         std::to_string(price) + "; nothing bought");
    return false;
  }
  play->Save();
  return true;
}

bool UpgradeController::Raise(Upgrade upgrade) {
  switch (upgrade) {
    case Upgrade::FireRate:
    case Upgrade::FirePower: {
      WeaponProfile* weapons = WeaponProfile::instance();
      if (!weapons) return false;
      if (upgrade == Upgrade::FireRate) {
        if (weapons->fireRateLevel >= MaxFireRateLevel()) {
          engine::Log::Info(kFireRateMax);
          return false;
        }
        SaturatingCast::Increment(weapons->fireRateLevel);
      } else {
        SaturatingCast::Increment(weapons->firePowerLevel);
      }
      weapons->Save();
      return true;
    }
    case Upgrade::Gem:
    case Upgrade::OfflineIncome: {
      IncomeProfile* income = IncomeProfile::instance();
      if (!income) return false;
      (upgrade == Upgrade::Gem ? income->gemLevel : income->offlineIncomeLevel) += 1;
      income->Save();
      return true;
    }
    case Upgrade::Pet1:
    case Upgrade::Pet2: {
      PetInfo* info = ActivePetInfo();
      if (!info) return false;
      const PetDefinition def = ActivePetDefinition();
      const bool first = upgrade == Upgrade::Pet1;
      int& level = first ? info->abilityUpgradeValue1 : info->abilityUpgradeValue2;
      if (level >= (first ? def.ability1maxLevel : def.ability2maxLevel)) {
        engine::Log::Info("UpgradeController: pet ability " + std::string(first ? "1" : "2") + " is at its maximum");
        return false;
      }
      level += 1;
      PetProfile::instance()->Save();
      return true;
    }
  }
  return false;
}

// Recomputes the raised upgrade's price and labels for its new level, and only then rechecks the
// buttons, because both the price and the balance may have moved.
void UpgradeController::Refresh(Upgrade upgrade) {
  switch (upgrade) {
    case Upgrade::FireRate:
      UpdateFireRate();
      break;
    case Upgrade::FirePower:
      UpdateFirePower();
      break;
    case Upgrade::Gem:
      UpdateGem();
      break;
    case Upgrade::OfflineIncome:
      UpdateOfflineIncome();
      break;
    case Upgrade::Pet1:
      UpdatePetOption1();
      break;
    case Upgrade::Pet2:
      UpdatePetOption2();
      break;
  }
  CheckButtonStates();
}

namespace {
// The names sent to the ads manager for an upgrade, and the tab number that Buy passes to the
// guide.
struct UpgradeFacts {
  const char* event;
  const char* adKey;
  int tab;
};
// The argument is the numeric value of Upgrade and must lie in 0 to 5. The rows have to keep the
// enumerators' order, so a new upgrade needs its row at the matching place.
UpgradeFacts Facts(int upgrade) {
  static const UpgradeFacts facts[] = {
      {"Up_Speed", "AD_Up_Speed", 0},     {"Up_Fire", "AD_Up_Fire", 0}, {"Up_Diamong", "AD_Up_Diamond", 2},
      {"Up_Offline", "AD_Up_Offline", 2}, {"Up_Pet1", "AD_Up_Pet1", 1}, {"Up_Pet2", "AD_Up_Pet2", 1},
  };
  return facts[upgrade];
}
}  // namespace

void UpgradeController::Buy(Upgrade upgrade) {
  const UpgradeFacts facts = Facts(static_cast<int>(upgrade));
  // Same order as the rows in Facts. The chosen price is copied, so Refresh cannot alter it during
  // the purchase.
  const int64_t prices[] = {_fireRatePrice, _firePowerPrice, _gemPrice, _offlineIncomePrice, _petPrice1, _petPrice2};
  const int64_t price = prices[static_cast<int>(upgrade)];
  const PlayData* play = PlayData::instance();
  // Tested before anything is raised, because the fire-rate branch lifts the level before it pays.
  if (!play || play->gemBalance() < price) {
    SpendGems(price);  // logs the refusal
    return;
  }
  if (upgrade == Upgrade::FireRate) {
    // The level rises first and the price charged is the one shown, from before the rise.
    if (!Raise(upgrade)) return;
    // The first fire-rate purchase moves the guide from 0 to 1; later purchases leave it alone.
    // The record is not null, as play was tested above.
    if (PlayData* record = PlayData::instance(); record->guide == 0) {
      record->guide = 1;
      record->Save();
    }
    SpendGems(price);
    if (AdsManager* ads = AdsManager::Instance()) ads->SendEvent(facts.event);
  } else {
    if (!SpendGems(price)) return;
    if (AdsManager* ads = AdsManager::Instance()) ads->SendEvent(facts.event);
    Raise(upgrade);
  }
  Refresh(upgrade);
  if (UpgradeGuideController* guide = _upgradeGuideController.Get()) guide->Hide(facts.tab);
}

// Raises an upgrade for a watched video instead of gems. The level changes only in the reward
// callback, so a video that gives no reward changes nothing.
void UpgradeController::BuyByAds(Upgrade upgrade) {
  AdsManager* ads = AdsManager::Instance();
  if (!ads) return;
  const UpgradeFacts facts = Facts(static_cast<int>(upgrade));
  // Fire rate reports its event when the button is pressed, the other upgrades only once the
  // reward arrives.
  const bool eventFirst = upgrade == Upgrade::FireRate;
  if (eventFirst) ads->SendEvent(facts.adKey);
  engine::Ref<UpgradeController> self(this);
  const std::string key = facts.adKey;
  ads->PlayRewardVideo(
      [self, upgrade, eventFirst, key] {
        UpgradeController* me = self.Get();
        if (!me) return;
        if (!eventFirst) {
          if (AdsManager* a = AdsManager::Instance()) a->SendEvent(key);
        }
        // Raise re-checks the caps: a reward that comes late may find the level at its top.
        if (me->Raise(upgrade)) me->Refresh(upgrade);
      },
      key);
}

void UpgradeController::UpgradeFireRate() { Buy(Upgrade::FireRate); }
void UpgradeController::UpgradeFirePower() { Buy(Upgrade::FirePower); }
void UpgradeController::UpgradeGems() { Buy(Upgrade::Gem); }
void UpgradeController::UpgradeOfflineIncome() { Buy(Upgrade::OfflineIncome); }
void UpgradeController::UpgradePet1() { Buy(Upgrade::Pet1); }
void UpgradeController::UpgradePet2() { Buy(Upgrade::Pet2); }
void UpgradeController::UpgradeFireRateByAds() { BuyByAds(Upgrade::FireRate); }
void UpgradeController::UpgradeFirePowerByAds() { BuyByAds(Upgrade::FirePower); }
void UpgradeController::UpgradeGemsByAds() { BuyByAds(Upgrade::Gem); }
void UpgradeController::UpgradeOfflineIncomeByAds() { BuyByAds(Upgrade::OfflineIncome); }
void UpgradeController::UpgradePet1ByAds() { BuyByAds(Upgrade::Pet1); }
void UpgradeController::UpgradePet2ByAds() { BuyByAds(Upgrade::Pet2); }

// Pets -----------------------------------------------------------------------------------------

bool UpgradeController::IsPetMaxLevelTrialAvailable() const {
  const LevelStats* current = CurrentLevel();
  // True guarantees both a running level and a non-empty id, and callers rely on that when they
  // dereference the two.
  return current && !Empty(current->availableTrialPetId);
}

bool UpgradeController::IsCurrentPetMaxLevelTrial() const {
  const LevelStats* current = CurrentLevel();
  // The trial counts only while its pet is the active one. With another pet selected, the usual
  // levels and buttons come back although trialPetId stays set.
  return current && !Empty(current->trialPetId) && *current->trialPetId == ActivePetId();
}

void UpgradeController::OnPetChange(const std::string& id) {
  if (HandlePetTrial(id)) return;
  PetProfile* pets = PetProfile::instance();
  if (!pets) return;
  if (pets->IsPetUnlocked(id)) {
    pets->activePetId = id;  // saved when the screen closes
    UpdateAllPetIcons();
    UpdatePetOption1();
    UpdatePetOption2();
    CheckButtonStates();
    _reloadPetEvent.Raise();
    return;
  }
  PetDatabase* db = PetDatabase::instance();
  if (!db) return;
  // The pets unlock by different statistics: the message names the pet's own, as the store's
  // condition does for characters, and how far the player is ("Pass level 3 (1/3)").
  const PetDefinition& def = db->GetPetDefinitionById(id);
  const int64_t reached = std::min<int64_t>(UnlockStats::instance().GetCurrentValue(def.unlockStats), def.unlockValue);
  const std::string condition = engine::Format(Term(def.unlockStats), def.unlockValue) + " (" +
                                std::to_string(std::max<int64_t>(reached, 0)) + "/" + std::to_string(def.unlockValue) +
                                ")";
  if (MessageBar* bar = MessageBar::instance()) bar->AddToQueue(engine::Format(Term("PetUnlock"), condition), 2.0f);
}

bool UpgradeController::HandlePetTrial(const std::string& id) {
  // Claims the tap only if a trial is on offer, it is for this very pet, and none has been taken
  // in this level. The availability test comes first because it guards the two dereferences.
  const LevelStats* current = CurrentLevel();
  if (!IsPetMaxLevelTrialAvailable() || *current->availableTrialPetId != id || !Empty(current->trialPetId))
    return false;
  MakePetMaxLevelTrialByAds();
  return true;
}

void UpgradeController::MakePetMaxLevelTrialByAds() {
  // Kept as a raw pointer so the callback can compare it with the level running by then. The
  // comparison stands before the reads of kept, so a pointer to a different level is not followed.
  LevelStats* kept = CurrentLevel();
  AdsManager* ads = AdsManager::Instance();
  if (!kept || !ads) return;
  const std::string key = TrialKey(kept->availableTrialPetId.value_or(""));
  ads->SendEvent(key);
  engine::Ref<UpgradeController> self(this);
  ads->PlayRewardVideo(
      [self, kept] {
        UpgradeController* me = self.Get();
        // The level the trial was offered for must still be the one running.
        if (!me || CurrentLevel() != kept || Empty(kept->availableTrialPetId)) {
          engine::Log::Warning("UpgradeController: the pet trial is no longer on offer; the reward is ignored");
          return;
        }
        // Must be set before OnPetChange; otherwise HandlePetTrial would still see an open offer
        // and start another video.
        kept->trialPetId = kept->availableTrialPetId;
        me->OnPetChange(*kept->trialPetId);
      },
      key);
}

void UpgradeController::RemapRefs(const engine::CloneMap& map) {
  // Covers single references and whole lists, such as the tab pages and the pet cells. A reference
  // added to the class needs an entry here if it is to be remapped on cloning.
  map.Remap(fireRateButton, fireRateAdsButton, _upgradePanels, _upgradeAnimationController, _upgradeGuideController);
  map.Remap(fireRateText, fireRatePriceText, firePowerButton, firePowerAdsButton, firePowerText, firePowerPriceText);
  map.Remap(gemButton, gemAdsButton, gemText, gemPriceText, offlineIncomeButton, offlineIncomeAdsButton);
  map.Remap(offlineIncomeText, offlineIncomePriceText, _unlockSuccessController, _petUpgrade1Button,
            _petUpgrade2Button);
  map.Remap(_petUpgrade1AdsButton, _petUpgrade2AdsButton, _petLabel1, _petLabel2, petPriceText1, petPriceText2);
  map.Remap(petText1, _petOption1MaxButton, petText2, _petOption2MaxButton, _petIcons, _petTrailLabels, _petAdIcons);
  map.Remap(_petSelectBtns, _petShadows, _petTrialLabel);
}
