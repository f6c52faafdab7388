#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Database/CharacterDatabase.h"
#include "Database/Gameplay.h"
#include "Database/PetDatabase.h"
#include "Database/ThemeDatabase.h"
#include "Stats/PriceUtil.h"
#include "UserData/CharacterProfile.h"
#include "UserData/IncomeProfile.h"
#include "UserData/PetInfo.h"
#include "UserData/PetProfile.h"
#include "UserData/PlayData.h"
#include "UserData/ThemeProfile.h"
#include "UserData/UnlockChecks.h"
#include "UserData/UnlockStats.h"
#include "UserData/WeaponProfile.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/storage/MemoryPrefStore.h"

namespace {

using Ids = std::vector<std::string>;

/// Fresh profiles on an in-memory store and a fake clock.
class UnlockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayData::Load();
    WeaponProfile::Load();
    IncomeProfile::Load();
    CharacterProfile::Load();
    ThemeProfile::Load();
    PetProfile::Load();
  }
  void TearDown() override {
    UnlockChecks::eventSender = nullptr;
    engine::MainThread::RunPending();
  }

  template <typename Definition>
  static Definition Record(std::string id, std::string stat, int value) {
    Definition d;
    d.id = std::move(id);
    d.unlockStats = std::move(stat);
    d.unlockValue = value;
    return d;
  }

  std::shared_ptr<engine::MemoryPrefStore> store = std::make_shared<engine::MemoryPrefStore>();
  engine::ScopedPrefStore scopedStore{store};
  engine::FakeClock clock{engine::DateTime::FromCivil(2026, 1, 5, 12)};
  engine::ScopedClock scopedClock{&clock};
  engine::Engine engine;
};

TEST_F(UnlockTest, EveryStatisticOnAFreshProfile) {
  const struct {
    const char* name;
    int64_t value;
  } cases[] = {{"gamePlayed", 0},      {"highScore", 0},
               {"fireRate", 3},        {"firePower", 100},
               {"gemLevel", 100},      {"enemyKilledTotal", 0},
               {"consecutiveDays", 0}, {"passedLevel", 0},
               {"bossKilledTotal", 0}, {"powerupsCollectedTotal", 0},
               {"videoAdsTotal", 0}};
  engine::LogCapture log;
  for (const auto& c : cases) EXPECT_EQ(UnlockStats::instance().GetCurrentValue(c.name), c.value) << c.name;
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(UnlockTest, StatisticsFollowTheProfilesAtOnce) {
  PlayData& play = *PlayData::instance();
  play.gamesPlayed = 4;
  play.UpdateHighScores(1234, "1", "1");
  play.enemyKilledTotal = 500;
  play.consecutiveDays = 2;
  play.currentLevel = 2;
  play.bossKilledTotal = 3;
  play.powerupsCollectedTotal = 7;
  play.adsNumber = 9;
  WeaponProfile::instance()->fireRateLevel = 5;
  WeaponProfile::instance()->firePowerLevel = 5;
  IncomeProfile::instance()->gemLevel = 2;
  const struct {
    const char* name;
    int64_t value;
  } cases[] = {{"gamePlayed", 4},      {"highScore", 1234},           {"fireRate", 8},        {"firePower", 150},
               {"gemLevel", 120},      {"enemyKilledTotal", 500},     {"consecutiveDays", 2}, {"passedLevel", 1},
               {"bossKilledTotal", 3}, {"powerupsCollectedTotal", 7}, {"videoAdsTotal", 9}};
  for (const auto& c : cases) EXPECT_EQ(UnlockStats::instance().GetCurrentValue(c.name), c.value) << c.name;
}

TEST_F(UnlockTest, EmptyAndUnknownNames) {
  engine::LogCapture log;
  engine::Log::SetStderrEnabled(false);
  EXPECT_EQ(UnlockStats::instance().GetCurrentValue(""), -1);
  EXPECT_TRUE(log.lines().empty());
  for (const char* name : {"GamePlayed", "gamesPlayed", "level"}) {
    log.Clear();
    EXPECT_EQ(UnlockStats::instance().GetCurrentValue(name), -1) << name;
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(log.lines()[0].text, std::string("not support this field or property, ") + name);
  }
  engine::Log::SetStderrEnabled(true);
}

TEST_F(UnlockTest, CharactersAndThemesReachingTheirValues) {
  engine.CreateObject("c")->AddComponent<CharacterDatabase>(std::vector<CharacterDefinition>{
      Record<CharacterDefinition>("1", "gamePlayed", 0), Record<CharacterDefinition>("2", "gamePlayed", 0),
      Record<CharacterDefinition>("3", "noSuchStat", 0), Record<CharacterDefinition>("4", "noSuchStat", -1),
      Record<CharacterDefinition>("5", "enemyKilledTotal", 500), Record<CharacterDefinition>("6", "", 0)});
  engine.CreateObject("t")->AddComponent<ThemeDatabase>(std::vector<ThemeDefinition>{
      Record<ThemeDefinition>("1", "gamePlayed", 0), Record<ThemeDefinition>("2", "passedLevel", 1)});
  engine::Log::SetStderrEnabled(false);
  CharacterProfile& characters = *CharacterProfile::instance();
  // "1" is owned; a record whose statistic is unknown unlocks only at -1 or below.
  EXPECT_EQ(characters.CheckForCharactersToUnlock(), (Ids{"2", "4"}));
  PlayData::instance()->enemyKilledTotal = 499;
  EXPECT_EQ(characters.CheckForCharactersToUnlock(), (Ids{"2", "4"}));
  PlayData::instance()->enemyKilledTotal = 500;
  EXPECT_EQ(characters.CheckForCharactersToUnlock(), (Ids{"2", "4", "5"}));
  characters.MakeCharacterUnlocked("2");
  EXPECT_EQ(characters.CheckForCharactersToUnlock(), (Ids{"4", "5"}));

  EXPECT_TRUE(ThemeProfile::instance()->CheckForThemesToUnlock().empty());
  PlayData::instance()->currentLevel = 2;
  EXPECT_EQ(ThemeProfile::instance()->CheckForThemesToUnlock(), (Ids{"2"}));
  EXPECT_FALSE(ThemeProfile::instance()->IsThemeUnlocked("2"));  // only offered
  engine::Log::SetStderrEnabled(true);
}

TEST_F(UnlockTest, PetsUnlockInIdOrderAndAnnounceTheNamedOnes) {
  engine.CreateObject("p")->AddComponent<PetDatabase>(std::vector<PetDefinition>{
      Record<PetDefinition>("6", "gamePlayed", 2), Record<PetDefinition>("1", "gamePlayed", 0),
      Record<PetDefinition>("3", "gamePlayed", 5), Record<PetDefinition>("2", "gamePlayed", 1)});
  std::vector<std::string> events;
  UnlockChecks::eventSender = [&](const std::string& e) { events.push_back(e); };
  PetProfile& pets = *PetProfile::instance();
  EXPECT_TRUE(pets.CheckForPetsToUnlock().empty());
  PlayData::instance()->gamesPlayed = 2;
  EXPECT_EQ(pets.CheckForPetsToUnlock(), (Ids{"2", "6"}));
  EXPECT_EQ(events, (Ids{"PopUp_Monkey_Unlock"}));
  EXPECT_TRUE(pets.IsPetUnlocked("2"));
  EXPECT_TRUE(pets.IsPetUnlocked("6"));
  ASSERT_NE(pets.GetPetInfoById("6"), nullptr);
  EXPECT_EQ(pets.GetPetInfoById("6")->abilityUpgradeValue1, 0);
  EXPECT_TRUE(pets.CheckForPetsToUnlock().empty());
  EXPECT_EQ(events.size(), 1u);
  UnlockChecks::eventSender = nullptr;
  // Without an installed sender the unlock still happens.
  PlayData::instance()->gamesPlayed = 5;
  EXPECT_EQ(pets.CheckForPetsToUnlock(), (Ids{"3"}));
}

TEST_F(UnlockTest, PetUnlockEventNames) {
  const char* expected[][2] = {{"1", ""},
                               {"2", "PopUp_Monkey_Unlock"},
                               {"3", "PopUp_Goat_Unlock"},
                               {"4", "PopUp_Fox_Unlock"},
                               {"5", "PopUp_Raccoon_Unlock"},
                               {"6", ""},
                               {"02", ""}};
  for (auto& e : expected) EXPECT_EQ(UnlockChecks::PetUnlockEvent(e[0]), e[1]) << e[0];
}

TEST_F(UnlockTest, ChecksWithoutTablesFindNothing) {
  engine::LogCapture log;
  engine::Log::SetStderrEnabled(false);
  const UnlockChecks::Owns ownsNothing = [](const std::string&) { return false; };
  EXPECT_TRUE(UnlockChecks::CharactersToUnlock(ownsNothing).empty());
  EXPECT_TRUE(UnlockChecks::PetsToUnlock(ownsNothing).empty());
  engine::Log::SetStderrEnabled(true);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

}  // namespace

// The upgrade prices read the current profiles and tuning asset (same fresh-profile fixture).
namespace {

class PriceTest : public UnlockTest {
 protected:
  void SetUp() override {
    UnlockTest::SetUp();
    Gameplay::Choose(std::make_shared<Gameplay>());
  }
  void TearDown() override {
    Gameplay::Choose(nullptr);
    UnlockTest::TearDown();
  }
};

TEST_F(PriceTest, SixUpgradesReadTheirLevelsAtTheCall) {
  EXPECT_EQ(PriceUtil::CalculateFireRatePrice(), 1);
  WeaponProfile::instance()->fireRateLevel = 197;
  WeaponProfile::instance()->firePowerLevel = 2;
  IncomeProfile::instance()->gemLevel = 3;
  IncomeProfile::instance()->offlineIncomeLevel = 1;
  EXPECT_EQ(PriceUtil::CalculateFireRatePrice(), 38517683);
  EXPECT_EQ(PriceUtil::CalculateFirePowerPrice(), 7);
  EXPECT_EQ(PriceUtil::CalculateGemPrice(), 8);
  EXPECT_EQ(PriceUtil::CalculateOfflineIncomePrice(), 3);
  PetInfo* squirrel = PetProfile::instance()->GetPetInfoById("1");
  ASSERT_NE(squirrel, nullptr);
  squirrel->abilityUpgradeValue1 = 10;
  squirrel->abilityUpgradeValue2 = 12;
  EXPECT_EQ(PriceUtil::CalculatePetPrice1("1"), 21);
  EXPECT_EQ(PriceUtil::CalculatePetPrice2("1"), 25);
}

TEST_F(PriceTest, TuningAssetSetsTheCurve) {
  Gameplay::Choose(std::make_shared<Gameplay>(Gameplay::FromJsonText(
      R"({"startPrice": 10, "priceStartMultiplier": 2, "priceEndMultiplier": 2, "priceMultiplierDecline": 0})",
      "test")));
  WeaponProfile::instance()->fireRateLevel = 3;
  EXPECT_EQ(PriceUtil::CalculateFireRatePrice(), 80);
  EXPECT_EQ(PriceUtil::CalculatePrice(2), 40);
  EXPECT_EQ(PriceUtil::CalculatePrice(1), 3);
}

TEST_F(PriceTest, PetThatIsNotOwnedIsLoggedAndPricedAtLevelZero) {
  engine::LogCapture log;
  engine::Log::SetStderrEnabled(false);
  EXPECT_EQ(PriceUtil::CalculatePetPrice1("4"), 1);
  EXPECT_EQ(PriceUtil::CalculatePetPrice2(""), 1);
  engine::Log::SetStderrEnabled(true);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

}  // namespace
