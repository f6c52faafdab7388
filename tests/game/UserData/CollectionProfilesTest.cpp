/*
 * Exercises the owned-item lists of the character, pet and theme profiles: what a fresh load
 * grants, how unlocking and marking as seen change them, and how random picks draw on them. Load
 * fills the shared object behind instance(), so tests that use that object call Load first. Other
 * tests build a profile on the stack, where a CharacterProfile owns nothing until something is
 * unlocked.
 */
#include <set>

#include "UserData/CharacterProfile.h"
#include "UserData/PetProfile.h"
#include "UserData/ThemeProfile.h"
#include "engine/core/Random.h"
#include "support/SaveFixture.h"

namespace {

class CollectionProfilesTest : public storage_test::SaveTest {};

TEST_F(CollectionProfilesTest, FreshProfilesOwnTheDefaultItem) {
  CharacterProfile::Load();
  const CharacterProfile& c = *CharacterProfile::instance();
  EXPECT_EQ(c.activeCharacterId, "1");
  EXPECT_TRUE(c.randomEnabled);
  EXPECT_EQ(c.ToJson()["unlockedIds"], engine::Json::array({"1"}));
  EXPECT_TRUE(c.ToJson()["newUnlockedIds"].empty());
  EXPECT_EQ(c.GetUnlockedCount(), 1);

  PetProfile::Load();
  const PetInfo* pet = PetProfile::instance()->GetPetInfoById("1");
  ASSERT_NE(pet, nullptr);
  EXPECT_EQ(PetProfile::instance()->activePetId, "1");
  // Comparing the dumped text instead of a Json value pins the order of the members as well as
  // their names and defaults.
  EXPECT_EQ(pet->ToJson().dump(),
            "{\"id\":\"1\",\"abilityUpgradeValue1\":0,\"abilityUpgradeValue2\":0,\"ability1TryMaxEffect\":0,"
            "\"ability2TryMaxEffect\":0}");
}

TEST_F(CollectionProfilesTest, UnlockingAndSeeingItems) {
  CharacterProfile::Load();
  CharacterProfile& c = *CharacterProfile::instance();
  c.MakeCharacterUnlocked("4");
  c.MakeCharacterUnlocked("4");
  EXPECT_EQ(c.ToJson()["unlockedIds"], engine::Json::array({"1", "4"}));
  EXPECT_EQ(c.GetNewUnlockCharacters(), (std::vector<std::string>{"4"}));
  EXPECT_TRUE(c.IsCharacterNewUnlocked("4"));
  // Ids are compared as text, so "04" is not "4" even though the numbers are equal.
  EXPECT_FALSE(c.IsCharacterUnlocked("04"));

  const int commits = store->commitCount();
  c.NewUnlockCharacterDone("4");
  EXPECT_TRUE(c.GetNewUnlockCharacters().empty());
  EXPECT_EQ(store->commitCount(), commits + 1);
  c.NewUnlockCharacterDone("4");
  EXPECT_EQ(store->commitCount(), commits + 2) << "saves again although nothing changed";
  EXPECT_TRUE(c.IsCharacterUnlocked("4"));

  // The default item is owned without ever being marked new.
  ThemeProfile t;
  t.MakeThemeUnlocked("1");
  EXPECT_TRUE(t.IsThemeUnlocked("1"));
  EXPECT_TRUE(t.GetNewUnlockThemes().empty());
}

TEST_F(CollectionProfilesTest, RandomPicksAmongOwnedItems) {
  engine::Random random(7);
  engine::Random::SetCurrent(&random);
  CharacterProfile none;
  EXPECT_FALSE(none.GetRandomUnlockedCharacterId().has_value());
  PetProfile onePet;
  onePet.MakePetUnlocked("3");
  for (int i = 0; i < 5; ++i) EXPECT_EQ(onePet.GetRandomUnlockedPetId(), "3");

  ThemeProfile themes;
  for (const char* id : {"1", "2", "5"}) themes.MakeThemeUnlocked(id);
  std::set<std::string> seen;
  // With three ids, 200 draws miss a given one with a chance of about (2/3)^200, and the fixed
  // seed makes the outcome repeatable.
  for (int i = 0; i < 200; ++i) seen.insert(*themes.GetRandomUnlockedThemeId());
  EXPECT_EQ(seen, (std::set<std::string>{"1", "2", "5"}));
  // The generator lives on this stack frame; without this reset the static pointer would dangle
  // once the test returns.
  engine::Random::SetCurrent(nullptr);
}

TEST_F(CollectionProfilesTest, PetInfoIsTheStoredEntry) {
  PetProfile::Load();
  PetProfile& pets = *PetProfile::instance();
  EXPECT_EQ(pets.GetPetInfoById("2"), nullptr);
  pets.MakePetUnlocked("2");
  pets.MakePetUnlocked("2");
  PetInfo* info = pets.GetPetInfoById("2");
  ASSERT_NE(info, nullptr);
  // The pointer leads into the profile's own entry, so the change reaches the record through Save
  // without any setter. The lookup is repeated after Load instead of trusting the old pointer.
  info->abilityUpgradeValue1 += 1;
  pets.Save();
  PetProfile::Load();
  EXPECT_EQ(PetProfile::instance()->GetPetInfoById("2")->abilityUpgradeValue1, 1);
  EXPECT_EQ(PetProfile::instance()->ToJson()["unlockedPets"].size(), 2u);
}

}  // namespace
