#include "UserData/UnlockStats.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "Database/UnlockStatisticNames.h"
#include "UserData/IncomeProfile.h"
#include "UserData/PlayData.h"
#include "UserData/WeaponProfile.h"
#include "engine/core/Log.h"

namespace {

// The profiles exist once the data loader has run. A read before that is a wiring fault: it is
// logged, the statistic reads 0 and GetCurrentValue gives -1, so nothing unlocks by accident.
template <typename Profile>
const Profile* Loaded(const char* name) {
  const Profile* profile = Profile::instance();
  if (!profile) engine::Log::Error(std::string("UnlockStats: ") + name + " is not loaded");
  return profile;
}

const PlayData* Play() { return Loaded<PlayData>("PlayData"); }
const WeaponProfile* Weapons() { return Loaded<WeaponProfile>("WeaponProfile"); }
const IncomeProfile* Income() { return Loaded<IncomeProfile>("IncomeProfile"); }

}  // namespace

UnlockStats& UnlockStats::instance() {
  static UnlockStats _instance;
  return _instance;
}

int32_t UnlockStats::gamePlayed() const {
  const PlayData* p = Play();
  return p ? p->gamesPlayed : 0;
}
int64_t UnlockStats::highScore() const {
  const PlayData* p = Play();
  return p && p->highScore ? p->highScore->score : 0;
}
int32_t UnlockStats::fireRate() const {
  const WeaponProfile* w = Weapons();
  return w ? w->bulletsPerSecond() : 0;
}
int32_t UnlockStats::firePower() const {
  const WeaponProfile* w = Weapons();
  return w ? w->firePowerPercentage() : 0;
}
int32_t UnlockStats::gemLevel() const {
  const IncomeProfile* i = Income();
  return i ? i->gemPercentage() : 0;
}
int64_t UnlockStats::enemyKilledTotal() const {
  const PlayData* p = Play();
  return p ? p->enemyKilledTotal : 0;
}
int32_t UnlockStats::consecutiveDays() const {
  const PlayData* p = Play();
  return p ? p->consecutiveDays : 0;
}
int32_t UnlockStats::passedLevel() const {
  const PlayData* p = Play();
  // Widened first, so a damaged level of INT32_MIN cannot overflow.
  return p ? static_cast<int32_t>(std::max<int64_t>(int64_t{p->currentLevel} - 1, INT32_MIN)) : 0;
}
int64_t UnlockStats::bossKilledTotal() const {
  const PlayData* p = Play();
  return p ? p->bossKilledTotal : 0;
}
int64_t UnlockStats::powerupsCollectedTotal() const {
  const PlayData* p = Play();
  return p ? p->powerupsCollectedTotal : 0;
}
int32_t UnlockStats::videoAdsTotal() const {
  const PlayData* p = Play();
  return p ? p->adsNumber : 0;
}

namespace {

struct Stat {
  std::string_view name;
  int profile;  // 0 play record, 1 weapons, 2 income
  int64_t (*read)(const UnlockStats&);
};
constexpr Stat kStats[] = {
    {"gamePlayed", 0, [](const UnlockStats& s) -> int64_t { return s.gamePlayed(); }},
    {"highScore", 0, [](const UnlockStats& s) -> int64_t { return s.highScore(); }},
    {"fireRate", 1, [](const UnlockStats& s) -> int64_t { return s.fireRate(); }},
    {"firePower", 1, [](const UnlockStats& s) -> int64_t { return s.firePower(); }},
    {"gemLevel", 2, [](const UnlockStats& s) -> int64_t { return s.gemLevel(); }},
    {"enemyKilledTotal", 0, [](const UnlockStats& s) -> int64_t { return s.enemyKilledTotal(); }},
    {"consecutiveDays", 0, [](const UnlockStats& s) -> int64_t { return s.consecutiveDays(); }},
    {"passedLevel", 0, [](const UnlockStats& s) -> int64_t { return s.passedLevel(); }},
    {"bossKilledTotal", 0, [](const UnlockStats& s) -> int64_t { return s.bossKilledTotal(); }},
    {"powerupsCollectedTotal", 0, [](const UnlockStats& s) -> int64_t { return s.powerupsCollectedTotal(); }},
    {"videoAdsTotal", 0, [](const UnlockStats& s) -> int64_t { return s.videoAdsTotal(); }},
};

// The tables check their rules against the shared list: it must name exactly what is computed here.
constexpr bool SameNamesAsTheTablesKnow() {
  if (std::size(kStats) != UnlockStatisticNames::all.size()) return false;
  for (size_t i = 0; i < std::size(kStats); ++i)
    if (kStats[i].name != UnlockStatisticNames::all[i]) return false;
  return true;
}
static_assert(SameNamesAsTheTablesKnow());
}  // namespace

bool UnlockStats::IsStatisticName(std::string_view name) { return UnlockStatisticNames::Contains(name); }

int64_t UnlockStats::GetCurrentValue(std::string_view name) const {
  if (name.empty()) return -1;
  for (const Stat& stat : kStats) {
    if (stat.name != name) continue;
    const bool loaded = stat.profile == 0   ? Play() != nullptr
                        : stat.profile == 1 ? Weapons() != nullptr
                                            : Income() != nullptr;
    return loaded ? stat.read(*this) : -1;
  }
  engine::Log::Error("not support this field or property, " + std::string(name));
  return -1;
}
