#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "UI/Animations/UpgradeAnimationController.h"
#include "UI/UnlockSuccessController.h"
#include "UI/UpgradeGuideController.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class LevelStats;
struct PetDefinition;
class PetInfo;

/// The upgrade screen: six upgrades on three tabs (fire rate and fire power; the active pet's
/// two abilities; gem value and offline income), each bought one level at a time with gems or
/// raised one level by a rewarded video. The pet tab chooses the active pet among the owned ones
/// and, after a lost level, lends the pet on offer at its maximum levels for one level by video.
/// Every change is saved at once, except the active pet, saved when the screen closes.
class UpgradeController : public engine::Component {
 public:
  ENGINE_CLONEABLE(UpgradeController)

  enum class UpgradeType { Weapon = 0, Pet = 1, Gem = 2 };
  static constexpr int kTabs = 3;

  /// Raised when the active pet changes; the pet controller reloads.
  engine::Event<> _reloadPetEvent;
  engine::Ref<engine::Button> fireRateButton;
  engine::Ref<engine::Button> fireRateAdsButton;
  /// The three tab pages, by tab index.
  std::vector<engine::Ref<engine::GameObject>> _upgradePanels;
  engine::Ref<UpgradeAnimationController> _upgradeAnimationController;
  engine::Ref<UpgradeGuideController> _upgradeGuideController;
  engine::Ref<engine::Text> fireRateText;
  engine::Ref<engine::Text> fireRatePriceText;
  engine::Ref<engine::Button> firePowerButton;
  engine::Ref<engine::Button> firePowerAdsButton;
  engine::Ref<engine::Text> firePowerText;
  engine::Ref<engine::Text> firePowerPriceText;
  engine::Ref<engine::Button> gemButton;
  engine::Ref<engine::Button> gemAdsButton;
  engine::Ref<engine::Text> gemText;
  engine::Ref<engine::Text> gemPriceText;
  engine::Ref<engine::Button> offlineIncomeButton;
  engine::Ref<engine::Button> offlineIncomeAdsButton;
  engine::Ref<engine::Text> offlineIncomeText;
  engine::Ref<engine::Text> offlineIncomePriceText;
  engine::Ref<UnlockSuccessController> _unlockSuccessController;
  engine::Ref<engine::Button> _petUpgrade1Button;
  engine::Ref<engine::Button> _petUpgrade2Button;
  engine::Ref<engine::Button> _petUpgrade1AdsButton;
  engine::Ref<engine::Button> _petUpgrade2AdsButton;
  engine::Ref<engine::Image> _petLabel1;
  engine::Ref<engine::Image> _petLabel2;
  engine::Ref<engine::Text> petPriceText1;
  engine::Ref<engine::Text> petPriceText2;
  engine::Ref<engine::Text> petText1;
  /// Shown instead of ability 1's buttons when it cannot be raised.
  engine::Ref<engine::GameObject> _petOption1MaxButton;
  engine::Ref<engine::Text> petText2;
  engine::Ref<engine::GameObject> _petOption2MaxButton;
  /// Per pet of the pet table, in table order.
  std::vector<engine::Ref<engine::Image>> _petIcons;
  std::vector<engine::Ref<engine::GameObject>> _petTrailLabels;
  std::vector<engine::Ref<engine::GameObject>> _petAdIcons;
  std::vector<engine::Ref<engine::Button>> _petSelectBtns;
  std::vector<engine::Ref<engine::Image>> _petShadows;
  std::string _petUnlockBgSprite;
  std::string _petLockBgSprite;
  std::string _petSelectedBgSprite;
  /// Trial marker on the pet tab, hidden when the screen opens on that tab.
  engine::Ref<engine::GameObject> _petTrialLabel;

  /// Opens the screen on tab `index` (0 to 2; another index opens it on its current page).
  void Show(int index);
  /// The choose button of pet `id`.
  void OnPetChange(const std::string& id);
  void CheckAndShowUnlockSuccessPanel();

  void UpgradeFireRate();
  void UpgradeFirePower();
  void UpgradeGems();
  void UpgradeOfflineIncome();
  void UpgradePet1();
  void UpgradePet2();
  void UpgradeFireRateByAds();
  void UpgradeFirePowerByAds();
  void UpgradeGemsByAds();
  void UpgradeOfflineIncomeByAds();
  void UpgradePet1ByAds();
  void UpgradePet2ByAds();

  void UpdateFireRate();
  void UpdateFirePower();
  void UpdateGem();
  void UpdateOfflineIncome();
  void UpdatePetOption1();
  void UpdatePetOption2();
  void UpdateAllPetIcons();
  void CheckButtonStates();

  bool IsPetMaxLevelTrialAvailable() const;
  bool IsCurrentPetMaxLevelTrial() const;

  /// The ad key of the trial of pet `id` ("1" to "5"); empty for any other.
  static std::string TrialKey(const std::string& id);

  int64_t fireRatePrice() const { return _fireRatePrice; }
  int64_t firePowerPrice() const { return _firePowerPrice; }
  int64_t gemPrice() const { return _gemPrice; }
  int64_t offlineIncomePrice() const { return _offlineIncomePrice; }
  int64_t petPrice1() const { return _petPrice1; }
  int64_t petPrice2() const { return _petPrice2; }

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void RemapRefs(const engine::CloneMap& map) override;

 private:
  enum class Upgrade { FireRate, FirePower, Gem, OfflineIncome, Pet1, Pet2 };
  /// Charges `price` when the balance covers it; otherwise logs and charges nothing.
  bool SpendGems(int64_t price);
  void Buy(Upgrade upgrade);
  void BuyByAds(Upgrade upgrade);
  /// Raises one level and saves its profile; false (nothing raised) at a cap.
  bool Raise(Upgrade upgrade);
  void Refresh(Upgrade upgrade);
  void UpdatePetOption(int ability);
  bool HandlePetTrial(const std::string& id);
  void MakePetMaxLevelTrialByAds();
  static LevelStats* CurrentLevel();

  int64_t _fireRatePrice = 0;
  int64_t _firePowerPrice = 0;
  int64_t _gemPrice = 0;
  int64_t _offlineIncomePrice = 0;
  int64_t _petPrice1 = 0;
  int64_t _petPrice2 = 0;
  std::string _activePetIdOnEnable;
};
