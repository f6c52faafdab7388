/*
 * Checks the pet ability rules from plain arithmetic up to the controller. Value and damage rules
 * are asked directly with hand-made levels; the wait-and-play cycle runs on an ability with no
 * effect of its own; PetController then goes through reload, hide, revive and a template without
 * an ability, and PetMovement follows a target. The tests first build a PetTestWorld, which holds
 * the owned pet and the trial. Time moves through w.Frames, at 0.02 s a frame.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "Pet/PetController.h"
#include "Pet/PetMovement.h"
#include "Shared/Blink.h"
#include "Tools/ResourceLoader.h"
#include "support/PetTestWorld.h"

namespace {

/// A pet whose ability only runs the base cycle.
class PlainAbility : public PetAbility {
 public:
  ENGINE_CLONEABLE(PlainAbility)
};

PetInfo Info(const std::string& id, int level1, int level2) {
  PetInfo info;
  info.id = id;
  info.abilityUpgradeValue1 = level1;
  info.abilityUpgradeValue2 = level2;
  return info;
}

}  // namespace

// The default definition runs from 0 at level 0 to 100 at level 10, so a stored level 3 gives 30
// and level 7 gives 70. A trial of the same pet id replaces the stored level by the end value,
// which is why levels 0 and 0 still give 100 and 100.
TEST(PetAbilityValueTest, ValuesFollowTheLevelsAndTheTrialLendsTheMaximum) {
  PetTestWorld w;
  w.Own("2");  // the active pet
  struct Case {
    const char* what;
    std::optional<std::string> trial;
    const char* pet;
    int level1, level2;
    float value1, value2;
    bool maxLevel;
  } cases[] = {
      {"stored levels", std::nullopt, "2", 3, 7, 30.0f, 70.0f, false},
      {"first ability at its maximum is enough", std::nullopt, "2", 10, 2, 100.0f, 20.0f, true},
      {"an empty trial id is no trial", std::string(), "2", 1, 1, 10.0f, 10.0f, false},
      {"trial of this, the active pet", std::string("2"), "2", 0, 0, 100.0f, 100.0f, true},
      // The value rule compares with the pet's own id, the max-level rule with the active pet.
      {"trial of another pet, asked for its own values", std::string("3"), "3", 0, 0, 100.0f, 100.0f, false},
      {"trial of another pet, this pet's stored level", std::string("3"), "2", 10, 0, 100.0f, 0.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    w.level.trialPetId = c.trial;
    const PetDefinition def = PetTestWorld::Def(c.pet);
    const PetInfo info = Info(c.pet, c.level1, c.level2);
    EXPECT_FLOAT_EQ(PetAbility::CalculatePetAbilityValue1(info, def), c.value1);
    EXPECT_FLOAT_EQ(PetAbility::CalculatePetAbilityValue2(info, def), c.value2);
    EXPECT_EQ(PetAbility::IsMaxLevel(info, def), c.maxLevel);
  }
}

// Dividing by a maximum level of 0 or -3 has no useful result. Both give the end of the range, 50
// of 10 to 50 and 4 of 2 to 4, whatever the stored level.
TEST(PetAbilityValueTest, MaximumLevelOfZeroGivesTheEndValueInsteadOfDividingByZero) {
  PetTestWorld w;
  PetDefinition def = PetTestWorld::Def("1", 10, 50, 2, 4);
  def.ability1maxLevel = 0;
  def.ability2maxLevel = -3;
  EXPECT_FLOAT_EQ(PetAbility::CalculatePetAbilityValue1(Info("1", 0, 0), def), 50.0f);
  EXPECT_FLOAT_EQ(PetAbility::CalculatePetAbilityValue2(Info("1", 5, 5), def), 4.0f);
}

// Raw damage is the value as a percentage of the output per second: 30% of 50 is 15, and 3.9% is
// 1.95. Level 10 of 10 doubles it. Cutting to an integer is a separate step, so 1.95 becomes 1,
// and 0.5, cut to 0, is raised to 1.
TEST(PetAbilityValueTest, DamageRuleDoublesAtMaximumLevelAndTruncatesToAtLeastOne) {
  PetTestWorld w;  // output 10 x 5 = 50 per second, multiplier 2 by default
  w.Own("1");
  const PetDefinition def = PetTestWorld::Def("1");
  struct Case {
    int level1;
    float value;
    float raw;
    int damage;
  } cases[] = {
      {0, 30.0f, 15.0f, 15}, {10, 30.0f, 30.0f, 30},  // at the maximum the multiplier applies
      {0, 3.9f, 1.95f, 1},   {0, 1.0f, 0.5f, 1},      // truncated, then raised to 1
      {0, 0.0f, 0.0f, 1},
  };
  for (const Case& c : cases) {
    const float raw = PetAbility::RawDamage(c.value, Info("1", c.level1, 0), def);
    EXPECT_FLOAT_EQ(raw, c.raw) << c.value;
    EXPECT_EQ(PetAbility::AtLeastOne(raw), c.damage) << c.value;
  }
  // Converting a float beyond the int range is undefined in C++, so the limit has to be applied
  // before the cast.
  EXPECT_EQ(PetAbility::AtLeastOne(1e30f), std::numeric_limits<int>::max());
}

// With a wait of 1 s and a play of 2 s, progress rises from 0 to 1 in about 50 frames and falls
// back in about 100. The tolerance of 0.03 leaves room for one frame of the wait, which is 0.02.
TEST(PetAbilityCycleTest, ProgressClimbsThroughTheWaitFallsThroughThePlayAndFreezesWhileDisabled) {
  PetTestWorld w;
  w.Own("1");
  PlainAbility* a = w.Ability<PlainAbility>("1", 1.0f, 2.0f);
  a->wakeUpVfxTime = 0.8f;
  engine::GameObject* wake = w.engine.CreateObject("WakeUp");
  a->_wakeUpVfx = wake;
  wake->SetActive(false);
  w.Frames(25);  // 0.5 s of the wait
  EXPECT_EQ(a->state(), PetAbility::State_E::Waiting);
  EXPECT_NEAR(a->coolDownProgress(), 0.5f, 0.03f);
  EXPECT_FALSE(wake->activeSelf());
  w.Frames(20);
  EXPECT_TRUE(wake->activeSelf());  // shortly before the play

  a->SetEnabled(false);  // a level end: the cycle stands still
  const float frozen = a->coolDownProgress();
  // 200 frames are 4 s, longer than a whole 3 s cycle, so a cycle that ran on would be noticed.
  w.Frames(200);
  EXPECT_FLOAT_EQ(a->coolDownProgress(), frozen);
  a->SetEnabled(true);

  w.Frames(6);
  ASSERT_EQ(a->state(), PetAbility::State_E::Playing);
  EXPECT_GT(a->coolDownProgress(), 0.95f);
  w.Frames(50);  // half the play
  EXPECT_NEAR(a->coolDownProgress(), 0.5f, 0.03f);
  // Together with the 50 frames before, this is 2.04 s, just over the play length, so a new wait
  // has begun near 0 and the wake-up object is hidden again.
  w.Frames(52);
  EXPECT_EQ(a->state(), PetAbility::State_E::Waiting);
  EXPECT_LT(a->coolDownProgress(), 0.05f);
  EXPECT_FALSE(wake->activeSelf());

  // Lengths of 0 never divide by zero.
  a->coolDown = 0.0f;
  EXPECT_FLOAT_EQ(a->coolDownProgress(), 1.0f);
}

namespace {

/// The pet controller over two registered pet templates ("pet_1", "pet_2": the base cycle with a
/// blinker) and one without an ability ("pet_3").
struct ControllerWorld : PetTestWorld {
  ControllerWorld() {
    for (const char* name : {"pet_1", "pet_2"})
      ResourceLoader::RegisterTemplate(name, engine::Template::FromRecipe(name, [](engine::GameObject& root) {
                                         root.AddComponent<PlainAbility>()->coolDown = 1.0f;
                                         root.AddComponent<Blink>();
                                       }));
    ResourceLoader::RegisterTemplate("pet_3", engine::Template::FromRecipe("pet_3", [](engine::GameObject&) {}));
    engine::GameObject* go = engine.CreateObject("PetRoot");
    movement = go->AddComponent<PetMovement>();
    controller = go->AddComponent<PetController>();
    controller->_petMovement = movement;
    Own("1");
  }
  PetMovement* movement = nullptr;
  PetController* controller = nullptr;
};

}  // namespace

TEST(PetControllerTest, ReloadKeepsAnUnchangedPetAndItsCycleAndReplacesAChangedOne) {
  ControllerWorld w;
  EXPECT_FLOAT_EQ(w.controller->GetCoolDownProgress(), 0.0f);  // nothing loaded yet
  w.controller->Reload();
  // A Ref turns false once its object is destroyed, so it can tell a kept pet from a replaced one
  // where a raw pointer would dangle.
  engine::Ref<PetAbility> first = w.controller->currentPetAbility();
  ASSERT_TRUE(first);
  EXPECT_FALSE(first->enabled());  // waits for the level start
  w.controller->ActivePetAbility(true);
  w.Frames(20);
  const float progress = w.controller->GetCoolDownProgress();
  EXPECT_GT(progress, 0.3f);

  w.controller->Reload();
  EXPECT_EQ(w.controller->currentPetAbility(), first.Get());
  EXPECT_FLOAT_EQ(w.controller->GetCoolDownProgress(), progress);

  w.Own("2");
  w.controller->Reload();
  // Gives the destruction of the old pet a frame to take effect; the new ability is still
  // disabled, so its progress stays at 0.
  w.Frames(1);
  EXPECT_FALSE(first);
  ASSERT_NE(w.controller->currentPetAbility(), nullptr);
  EXPECT_EQ(w.controller->currentPetAbility()->petDefinition().id, "2");
  EXPECT_FLOAT_EQ(w.controller->GetCoolDownProgress(), 0.0f);
  EXPECT_EQ(w.controller->pet()->transform().parent(), &w.controller->transform());
}

TEST(PetControllerTest, HidingFreezesTheCycleAndTheSecondChanceBlinksThePetForAWhile) {
  ControllerWorld w;
  w.controller->Reload();
  w.controller->ActivePet(true);
  w.controller->ActivePetAbility(true);
  w.Frames(10);
  w.controller->ShowDieVfx();  // no effect template: nothing shown, nothing breaks
  w.controller->ActivePet(false);
  const float progress = w.controller->GetCoolDownProgress();
  w.Frames(30);
  EXPECT_FLOAT_EQ(w.controller->GetCoolDownProgress(), progress);

  w.controller->_invincibleTime = 1.0f;
  w.controller->LifeContinued();
  Blink* blink = w.controller->pet()->GetComponent<Blink>();
  EXPECT_TRUE(w.controller->pet()->activeSelf());
  EXPECT_TRUE(blink->enabled());
  // 55 frames are 1.1 s, just past the invincible time of 1 s set above. The cycle has left its
  // frozen value, because the revive also lets the ability run again.
  w.Frames(55);
  EXPECT_FALSE(blink->enabled());
  EXPECT_GT(w.controller->GetCoolDownProgress(), progress);
}

TEST(PetControllerTest, ATemplateWithoutAbilityOrAnEmptyTableLeavesProgressZeroWithALogLine) {
  ControllerWorld w;
  engine::LogCapture log;
  w.Own("3");
  w.controller->Reload();
  EXPECT_NE(w.controller->pet(), nullptr);
  EXPECT_EQ(w.controller->currentPetAbility(), nullptr);
  // With no ability loaded, enabling, cleaning up and asking for progress must still be harmless.
  w.controller->ActivePetAbility(true);
  w.controller->CleanUP();
  EXPECT_FLOAT_EQ(w.controller->GetCoolDownProgress(), 0.0f);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "pet_3"));
}

TEST(PetMovementTest, FollowsThePointBesideTheTargetAtDepthMinusOneAndTurnsWithIt) {
  PetTestWorld w;
  engine::GameObject* target = w.engine.CreateObject("Character");
  target->transform().SetPosition({2.0f, 0.0f, 5.0f});
  target->transform().SetLocalEulerAngles({0.0f, 179.9f, 0.0f});  // facing left
  engine::GameObject* go = w.engine.CreateObject("Follower");
  auto* follow = go->AddComponent<PetMovement>();
  follow->target = target;
  // The offset turns with the target: at 179.9 degrees about y, an x of -1 becomes nearly +1,
  // giving 2 + 1 = 3. The target's depth of 5 is not taken over.
  follow->offset = {-1.0f, 1.0f, 0.0f};
  follow->duration = 0.0f;  // raised to 0.1 s
  w.Frames(60);
  const glm::vec3 p = go->transform().position();
  EXPECT_NEAR(p.x, 3.0f, 1e-3f);  // behind a character that faces left is to its right
  EXPECT_NEAR(p.y, 1.0f, 1e-3f);
  EXPECT_FLOAT_EQ(p.z, -1.0f);
  EXPECT_NEAR(glm::dot(go->transform().rotation(), target->transform().rotation()), 1.0f, 1e-5f);
}
