#include "Stats/PriceUtil.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Common/SaturatingCast.h"
#include "Database/Gameplay.h"
#include "UserData/IncomeProfile.h"
#include "UserData/PetInfo.h"
#include "UserData/PetProfile.h"
#include "UserData/WeaponProfile.h"
#include "engine/core/Log.h"

int64_t PriceUtil::CalculatePrice(int level, double startPrice, double multiplierStart, double multiplierEnd,
                                  double multiplierDecline) {
  // Fixed, whatever the constants. A negative level (a damaged save) is priced as level 0.
  if (level <= 0) return 1;
  if (level == 1) return 3;
  // Any price at or above this no longer fits in 64 bits; stop multiplying there.
  constexpr double kLimit = 9223372036854775808.0;
  // Step by step, as designed: the multiplier in use is the one before its decline. Past a
  // million steps (only reachable with a damaged level) the rest goes at once with pow, so a
  // call never loops for billions of steps.
  constexpr int kMaxSteps = 1000000;
  double p = startPrice;
  double m = multiplierStart;
  const int steps = std::min(level, kMaxSteps);
  for (int i = 0; i < steps; ++i) {
    p *= m;
    m = std::max(m - multiplierDecline, multiplierEnd);
    if (!(std::fabs(p) < kLimit)) break;  // also stops on NaN
  }
  if (level > kMaxSteps && std::fabs(p) < kLimit) p *= std::pow(m, static_cast<double>(level - kMaxSteps));
  return SaturatingCast::ToLong(p);
}

namespace {

// Before a tuning asset is current (a wiring fault) the asset's own defaults price the curve.
const Gameplay& Tuning() {
  if (const Gameplay* g = Gameplay::current()) return *g;
  static const Gameplay defaults;
  static bool logged = false;
  if (!logged) {
    engine::Log::Error("PriceUtil: no tuning asset is current; the default price curve is used");
    logged = true;
  }
  return defaults;
}

int LevelOf(const PetInfo* info, std::string_view id, int PetInfo::*level) {
  if (info) return info->*level;
  engine::Log::Error("PriceUtil: pet \"" + std::string(id) + "\" is not owned; priced at level 0");
  return 0;
}

const PetInfo* OwnedPet(std::string_view id) {
  const PetProfile* pets = PetProfile::instance();
  return pets ? pets->GetPetInfoById(std::string(id)) : nullptr;
}

template <typename Profile>
const Profile* ProfileOrLog(const char* name) {
  const Profile* p = Profile::instance();
  if (!p) engine::Log::Error(std::string("PriceUtil: ") + name + " is not loaded; priced at level 0");
  return p;
}

}  // namespace

int64_t PriceUtil::CalculatePrice(int level) {
  const Gameplay& g = Tuning();
  return CalculatePrice(level, g.startPrice(), g.priceStartMultiplier(), g.priceEndMultiplier(),
                        g.priceMultiplierDecline());
}

int64_t PriceUtil::CalculateFireRatePrice() {
  const WeaponProfile* w = ProfileOrLog<WeaponProfile>("WeaponProfile");
  return CalculatePrice(w ? w->fireRateLevel : 0);
}

int64_t PriceUtil::CalculateFirePowerPrice() {
  const WeaponProfile* w = ProfileOrLog<WeaponProfile>("WeaponProfile");
  return CalculatePrice(w ? w->firePowerLevel : 0);
}

int64_t PriceUtil::CalculateGemPrice() {
  const IncomeProfile* i = ProfileOrLog<IncomeProfile>("IncomeProfile");
  return CalculatePrice(i ? i->gemLevel : 0);
}

int64_t PriceUtil::CalculateOfflineIncomePrice() {
  const IncomeProfile* i = ProfileOrLog<IncomeProfile>("IncomeProfile");
  return CalculatePrice(i ? i->offlineIncomeLevel : 0);
}

int64_t PriceUtil::CalculatePetPrice1(std::string_view id) {
  return CalculatePrice(LevelOf(OwnedPet(id), id, &PetInfo::abilityUpgradeValue1));
}

int64_t PriceUtil::CalculatePetPrice2(std::string_view id) {
  return CalculatePrice(LevelOf(OwnedPet(id), id, &PetInfo::abilityUpgradeValue2));
}
