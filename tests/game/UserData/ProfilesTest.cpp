#include <limits>

#include "UserData/AdsHistory.h"
#include "UserData/GameSettings.h"
#include "UserData/IncomeProfile.h"
#include "UserData/Storage/StorageUtility.h"
#include "UserData/WeaponProfile.h"
#include "support/SaveFixture.h"

namespace {

class ProfilesTest : public storage_test::SaveTest {};

TEST_F(ProfilesTest, WeaponAndIncomeDerivedValues) {
  WeaponProfile w;
  EXPECT_EQ(w.bulletsPerSecond(), 3);
  EXPECT_EQ(w.firePowerPercentage(), 100);
  w.fireRateLevel = 5;
  w.firePowerLevel = 5;
  // Both results fit a fixed step per level: 3 + 5 = 8 bullets, and 100 + 5 * 10 = 150 percent.
  EXPECT_EQ(w.bulletsPerSecond(), 8);
  EXPECT_EQ(w.firePowerPercentage(), 150);

  IncomeProfile i;
  EXPECT_EQ(i.gemPercentage(), 100);
  i.offlineIncomeLevel = 3;
  EXPECT_EQ(i.offlineIncomePercentage(), 130);
  EXPECT_EQ(i.lastPayoutTime, clock.Now().ticks) << "a new profile counts from its creation";
}

// A stored payout time at either end of its range is a time difference that saturates: the far
// past pays the capped maximum (as any long absence does), the far future pays nothing.
TEST_F(ProfilesTest, OfflineIncomeFromAPayoutTimeAtTheLimits) {
  IncomeProfile longAgo;
  longAgo.lastPayoutTime = clock.Now().AddDays(-365).ticks;
  ASSERT_GT(longAgo.GetOfflineIncome(), 0);
  const struct {
    int64_t stored;
    int64_t income;
  } cases[] = {
      {std::numeric_limits<int64_t>::min(), longAgo.GetOfflineIncome()},
      {std::numeric_limits<int64_t>::max(), 0},
  };
  for (const auto& c : cases) {
    IncomeProfile i;
    i.lastPayoutTime = c.stored;
    EXPECT_EQ(i.GetOfflineIncome(), c.income) << c.stored;
  }
}

TEST_F(ProfilesTest, StoredFieldSets) {
  EXPECT_EQ(WeaponProfile().ToJson().dump(),
            "{\"fireRateLevel\":0,\"firePowerLevel\":0,\"fireRateStartPrice\":5.0,\"firePowerStartPrice\":5.0}");
  AdsHistory ads;
  ads.fullScreenVideoCounter = 9;
  ads.videoAdsTotal = 2;
  EXPECT_FALSE(ads.ToJson().contains("fullScreenVideoCounter"));
  EXPECT_EQ(ads.ToJson()["videoAdsTotal"], 2);
  GameSettings s;
  EXPECT_TRUE(s.soundFxOn && s.musicOn && s.vibrationOn && s.isVibrationAvailable);
}

TEST_F(ProfilesTest, LoadKeepsStoredValuesAndCreatesMissingOnes) {
  // The time is above 2^53 and ends in an odd digit, so a detour through a double would lose the
  // final 7.
  store->SetString("Income", storage_test::RecordFor("{\"gemLevel\":4,\"lastPayoutTime\":639000000000000007}"));
  IncomeProfile::Load();
  EXPECT_EQ(IncomeProfile::instance()->gemLevel, 4);
  EXPECT_EQ(IncomeProfile::instance()->lastPayoutTime, 639000000000000007);
  EXPECT_EQ(store->commitCount(), 0) << "a good record is not written back";

  WeaponProfile::Load();
  EXPECT_EQ(WeaponProfile::instance()->fireRateLevel, 0);
  EXPECT_EQ(store->commitCount(), 1) << "a missing record is created and saved at once";
  WeaponProfile* before = WeaponProfile::instance();
  WeaponProfile::instance()->fireRateLevel = 7;
  WeaponProfile::instance()->Save();
  WeaponProfile::Load();
  EXPECT_EQ(WeaponProfile::instance(), before) << "the process-wide object stays the same";
  EXPECT_EQ(WeaponProfile::instance()->fireRateLevel, 7);
}

TEST_F(ProfilesTest, AdsHistoryLoadsOnFirstUseAndDeleteKeepsTheInstance) {
  // An earlier test may have loaded the history already; only after this reset does the next
  // instance() call read the store.
  AdsHistory::ResetForTests();
  EXPECT_FALSE(store->HasKey("Ads"));
  AdsHistory& ads = AdsHistory::instance();
  EXPECT_TRUE(store->HasKey("Ads"));
  EXPECT_EQ(store->commitCount(), 1);
  AdsHistory::Delete();
  EXPECT_FALSE(store->HasKey("Ads"));
  EXPECT_EQ(&AdsHistory::instance(), &ads);

  // A stored record is read, not rewritten.
  AdsHistory::ResetForTests();
  store->SetString("Ads", storage_test::RecordFor("{\"videoAdsTotal\":4,\"fullScreenVideoCounter\":8}"));
  EXPECT_EQ(AdsHistory::instance().videoAdsTotal, 4);
  EXPECT_EQ(AdsHistory::instance().fullScreenVideoCounter, 0) << "not a stored field";
  // Keeps the counters loaded from this test's store out of later tests.
  AdsHistory::ResetForTests();
}

}  // namespace
