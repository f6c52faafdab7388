#include "UI/UpgradeGuideController.h"

#include <algorithm>

#include "Database/Gameplay.h"
#include "Stats/PriceUtil.h"
#include "UserData/PetProfile.h"
#include "UserData/PlayData.h"
#include "UserData/WeaponProfile.h"
#include "engine/core/GameObject.h"

namespace {
bool InRange(const std::vector<bool>& v, int id) { return id >= 0 && static_cast<size_t>(id) < v.size(); }
}  // namespace

void UpgradeGuideController::Start() {
  // The guide writes tabs 0 to 2 every frame, whatever the scene gave it.
  const size_t count = std::max<size_t>(_arrows.size(), 3);
  _needActive.assign(count, false);
  _forceDisable.assign(count, false);
}

void UpgradeGuideController::Hide(int id) {
  if (InRange(_forceDisable, id)) _forceDisable[static_cast<size_t>(id)] = true;
}

bool UpgradeGuideController::needActive(int id) const {
  return InRange(_needActive, id) && _needActive[static_cast<size_t>(id)];
}

bool UpgradeGuideController::forceDisabled(int id) const {
  return InRange(_forceDisable, id) && _forceDisable[static_cast<size_t>(id)];
}

void UpgradeGuideController::Update() {
  const PlayData* play = PlayData::instance();
  const WeaponProfile* weapons = WeaponProfile::instance();
  const PetProfile* pets = PetProfile::instance();
  // The size test covers an update before Start has filled the lists, since tabs 0 to 2 are
  // indexed directly below.
  if (!play || !weapons || _needActive.size() < 3) return;
  const int64_t balance = play->gemBalance();
  const Gameplay* tuning = Gameplay::current();
  const int maxFireRate = tuning ? tuning->maxFireRateLevel() : Gameplay().maxFireRateLevel();
  const std::string petId = pets ? pets->activePetId : PetProfile::defaultPetId;

  _needActive[0] = (balance >= PriceUtil::CalculateFireRatePrice() && weapons->fireRateLevel < maxFireRate) ||
                   balance >= PriceUtil::CalculateFirePowerPrice();
  _needActive[1] = balance >= PriceUtil::CalculatePetPrice2(petId) || balance >= PriceUtil::CalculatePetPrice1(petId);
  _needActive[2] = balance >= PriceUtil::CalculateOfflineIncomePrice() || balance >= PriceUtil::CalculateGemPrice();
  // Both bounds matter because the lists can differ in length: with one arrow there are still
  // three flags, and only index 0 is drawn.
  for (size_t i = 0; i < _needActive.size() && i < _arrows.size(); ++i) {
    if (engine::Image* arrow = _arrows[i].Get()) arrow->gameObject()->SetActive(_needActive[i] && !_forceDisable[i]);
  }
}

void UpgradeGuideController::OnDisable() { std::fill(_forceDisable.begin(), _forceDisable.end(), false); }
