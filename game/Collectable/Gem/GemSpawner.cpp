#include "Collectable/Gem/GemSpawner.h"

#include <algorithm>
#include <cmath>

#include "Collectable/Gem/Gem.h"
#include "Collectable/Gem/GemDummy.h"
#include "Collectable/Gem/GemSettings.h"
#include "Common/SaturatingCast.h"
#include "Stats/PriceUtil.h"
#include "Stats/SessionStats.h"
#include "UserData/IncomeProfile.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

// The debt and the loaded table are deliberately not copied: a clone owes nothing and needs its
// own Reset before it drops gems.
GemSpawner::GemSpawner(const GemSpawner& other)
    : SceneSingleton<GemSpawner>(other),
      _gemTemplate(other._gemTemplate),
      _gemDummyTemplate(other._gemDummyTemplate),
      _maxCountPerSpawn(other._maxCountPerSpawn) {}

void GemSpawner::Start() {
  Gem::Init(_gemTemplate);
  GemDummy::Init(_gemDummyTemplate);
}

void GemSpawner::Reset() {
  _totalGemsNeeded = 0.0f;
  const GemSettings* settings = GemSettings::current();
  // This is a copy, so a table chosen later takes effect only at the next Reset.
  _gemInfosLoaded = settings ? settings->GetGemInfos() : std::vector<GemInfo>();
  if (_gemInfosLoaded.empty()) engine::Log::Error("GemSpawner: no gem table; no gems will drop");
}

void GemSpawner::CleanUp() { Gem::Reset(); }

void GemSpawner::TrySpawnGems(const glm::vec3& position) {
  const SessionStats* session = SessionStats::instance();
  if (session) _totalGemsNeeded += session->gemSpeed * session->gemMultiplier;
  const IncomeProfile* income = IncomeProfile::instance();
  // A missing profile counts as level 0. From level 3 the threshold falls to 80, so about one kill
  // in five is skipped.
  const int chance = (income ? income->gemLevel : 0) < 3 ? 100 : 80;
  // A skipped drop keeps what it owes for the next kill.
  if (engine::Random::Current().Range(0, 100) >= chance) return;
  int64_t spawned = SpawnGemsBurst(position, SaturatingCast::ToLong(_totalGemsNeeded), _maxCountPerSpawn, false);
  // Only what was spawned is paid off. With the default table, a debt of 7 and a cap of 3, the
  // gems are 2, 2 and 1, and 2 stays owed.
  _totalGemsNeeded -= static_cast<float>(spawned);
}

int64_t GemSpawner::PowerUpGemsValue(const int64_t (&prices)[4], bool doAveragePrice, float f) {
  if (doAveragePrice) {
    int64_t sum = 0;
    for (int64_t p : prices) sum = SaturatingCast::Add(sum, p);
    // For example, prices of 1000, 2000, 3000 and 4000 average 2500, and a factor of 0.2 gives
    // 500. The saturating sum keeps huge prices from wrapping to a negative value.
    return std::max<int64_t>(50, SaturatingCast::ToLong(f * static_cast<float>(sum / 4)));
  }
  return std::max<int64_t>(100, *std::min_element(std::begin(prices), std::end(prices)));
}

void GemSpawner::SpawnPowerUpGems(const glm::vec3& position, bool doAveragePrice) {
  const int64_t prices[4] = {PriceUtil::CalculateFireRatePrice(), PriceUtil::CalculateFirePowerPrice(),
                             PriceUtil::CalculateGemPrice(), PriceUtil::CalculateOfflineIncomePrice()};
  const float f = doAveragePrice ? engine::Random::Current().Range(0.15f, 0.25f) : 0.0f;
  // What 15 gems cannot carry is not paid.
  SpawnGemsBurst(position, PowerUpGemsValue(prices, doAveragePrice, f), MaxPowerUpGemCount, true);
}

// Needs a non-empty table in ascending order: size() - 1 would wrap on an empty one, which
// SpawnGemsBurst rules out first. With the default table, 100 left gives a 50, and 1 left gives
// the smallest gem.
const GemInfo& GemSpawner::ChooseGemInfo(const std::vector<GemInfo>& gems, int64_t remaining) {
  // One step below the largest denomination that fits, so a payout comes as several gems.
  for (size_t j = gems.size() - 1; j >= 1; --j)
    if (gems[j].value <= remaining) return gems[j - 1];
  return gems.front();
}

int64_t GemSpawner::SpawnGemsBurst(const glm::vec3& position, int64_t value, int maxCount, bool circlePosition) {
  if (maxCount < 1 || value < 1 || _gemInfosLoaded.empty()) return 0;
  constexpr float kPi = 3.14159265358979f;
  int64_t sum = 0;
  int64_t remaining = value;
  for (int i = 0;; ++i) {
    const GemInfo& info = ChooseGemInfo(_gemInfosLoaded, remaining);
    glm::vec3 at = position;
    if (circlePosition) {
      // The half circle is divided by the cap, not by the number of gems actually spawned: with
      // 15, they sit 12 degrees apart from 0 to at most 168, at a radius of 1.
      const float a = kPi / static_cast<float>(maxCount) * static_cast<float>(i);
      at += glm::vec3(std::cos(a), std::sin(a), 0.0f);
    }
    SpawnSingleGem(at, info);
    sum = SaturatingCast::Add(sum, info.value);
    if (i + 1 >= maxCount || remaining - info.value <= 0) break;
    remaining -= info.value;
  }
  return sum;
}

void GemSpawner::SpawnSingleGem(const glm::vec3& position, const GemInfo& gemInfo) {
  engine::GameObject* object = Gem::GetGem();
  if (!object) return;
  object->SetActive(true);
  if (Gem* gem = object->GetComponent<Gem>()) gem->Reset(position, gemInfo);
}
