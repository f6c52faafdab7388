/*
 * Drives power-ups from pickup to end in a hand-ticked engine and checks when they start, restart,
 * run out and are removed. The fixture makes a player with PlayerAbilities and shares that
 * component's list, so the tests see entries come and go as UsePowerUp, Tick, Reload and the
 * clean-up calls run. Removal takes one more tick to reach the objects, so the tests hold a Ref
 * and look at it after that tick. The spawner tests build on the same fixture and hand a pickup
 * released by PowerUpItemSpawner to UsePowerUp.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Collectable/LifeControl.h"
#include "PowerUp/PlayerAbilities.h"
#include "PowerUp/PowerUp.h"
#include "PowerUp/PowerUpItemSpawner.h"
#include "RuntimeList/PowerUpList.h"
#include "Stats/LevelStats.h"
#include "Stats/SessionStats.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {

/// A kind that counts its starts and ends and keeps a flag while it runs.
class TestPowerUp : public PowerUp {
 public:
  ENGINE_CLONEABLE(TestPowerUp)
  PowerUpType type = PowerUpType::Fist;
  int starts = 0;
  int ends = 0;
  /// Also counts the ends here, for a test that looks after the power-up is gone.
  int* endsSeen = nullptr;
  engine::GameObject* lastPlayer = nullptr;
  PowerUpType GetPowerUpType() const override { return type; }
  void StartEffect(engine::GameObject* player) override {
    PowerUp::StartEffect(player);
    ++starts;
    lastPlayer = player;
  }
  void EndEffect(engine::GameObject* player) override {
    ++ends;
    if (endsSeen) ++*endsSeen;
    lastPlayer = player;
  }
};

constexpr float kDt = 0.1f;

class PowerUpTest : public ::testing::Test {
 protected:
  // Both are static and outlive a single test, so what one test writes is still there in the next
  // unless SetUp puts it back.
  static inline LevelStats level;
  static inline SessionStats session{&level};

  void SetUp() override {
    SessionStats::Init(&session);
    // The spawner tests set these four flags to true, and the static session would carry them into
    // the next test.
    session.brother = session.fist = session.timeSlow = session.shield = false;
    player = engine.CreateObject("Player");
    abilities = player->AddComponent<PlayerAbilities>();
    // Shares the component's own list, so a test reads the live entries and not a snapshot.
    list = abilities->_activePowerUpList;
    engine.Tick(kDt);
  }

  // Sets the kind before the pickup is used, because UsePowerUp goes by it to tell a restart from
  // a new effect. The pickup is in no list until UsePowerUp gets it.
  TestPowerUp* Pickup(PowerUp::PowerUpType type, float duration) {
    engine::GameObject* go = engine.CreateObject("Pickup");
    auto* p = go->AddComponent<TestPowerUp>();
    p->type = type;
    p->duration = duration;
    return p;
  }

  // Declared ahead of the pointers and the list so that it is destroyed after them: members go in
  // reverse order.
  engine::Engine engine;
  engine::GameObject* player = nullptr;
  PlayerAbilities* abilities = nullptr;
  std::shared_ptr<PowerUpList> list;
};

TEST_F(PowerUpTest, ACollectedPowerUpRunsOnScaledTimeAndEndsTheFrameAfterItsTimeIsUp) {
  // With ticks of 0.1 s this duration falls between two of them: after four the time is 0.4 and
  // the effect still runs, after five it is 0.5 and over. A duration right on a tick would hang on
  // float rounding.
  TestPowerUp* p = Pickup(PowerUp::PowerUpType::Fist, 0.45f);
  std::vector<PowerUp*> started;
  auto id = PowerUp::onPowerUpStarted.Add([&](PowerUp* s) { started.push_back(s); });
  abilities->UsePowerUp(p);
  // The event is static, so a listener left on it would outlive this test and write to a dead
  // local vector.
  PowerUp::onPowerUpStarted.Remove(id);

  EXPECT_EQ(started, std::vector<PowerUp*>{p});
  EXPECT_EQ(p->starts, 1);
  EXPECT_EQ(p->lastPlayer, player);
  // Switched off and moved under the player, yet its time still advances below, so the clock does
  // not depend on the object being active.
  EXPECT_FALSE(p->gameObject()->activeSelf());
  EXPECT_EQ(p->transform().parent(), &player->transform());
  ASSERT_EQ(list->Items.size(), 1u);
  EXPECT_FLOAT_EQ(p->progress(), 1.0f);

  engine.Tick(kDt);
  engine.Tick(kDt);
  EXPECT_NEAR(p->activeTime(), 0.2f, 1e-4f);
  EXPECT_NEAR(p->progress(), 1.0f - 0.2f / 0.45f, 1e-4f);

  // The pause of the in-level display stops the clock.
  engine.SetTimeScale(0.0f);
  engine.Tick(kDt);
  EXPECT_NEAR(p->activeTime(), 0.2f, 1e-4f);
  engine.SetTimeScale(1.0f);

  engine.Tick(kDt);
  engine.Tick(kDt);
  engine.Tick(kDt);
  EXPECT_FALSE(p->active());
  // An inequality, because the time has run past the end: 1 - 0.5 / 0.45 is about -0.11.
  EXPECT_LE(p->progress(), 0.0f);
  EXPECT_EQ(p->ends, 0);
  // Taken while the object still exists. After the next tick p dangles, and only this Ref can tell
  // that the object is gone.
  engine::Ref<engine::GameObject> obj(p->gameObject());
  engine.Tick(kDt);
  EXPECT_TRUE(list->Items.empty());
  EXPECT_FALSE(obj);
}

TEST_F(PowerUpTest, ASecondPickupOfARunningKindRestartsItsTimeAndVanishes) {
  TestPowerUp* first = Pickup(PowerUp::PowerUpType::Shield, 1.0f);
  abilities->UsePowerUp(first);
  engine.Tick(kDt);
  engine.Tick(kDt);
  engine.Tick(kDt);
  ASSERT_NEAR(first->activeTime(), 0.3f, 1e-4f);

  // A second kind runs beside the first, so the size of 2 below shows that the repeated Shield
  // neither adds an entry nor pushes out the Fist.
  TestPowerUp* other = Pickup(PowerUp::PowerUpType::Fist, 1.0f);
  abilities->UsePowerUp(other);
  TestPowerUp* again = Pickup(PowerUp::PowerUpType::Shield, 1.0f);
  engine::Ref<engine::GameObject> againObj(again->gameObject());
  int started = 0;
  auto id = PowerUp::onPowerUpStarted.Add([&](PowerUp*) { ++started; });
  abilities->UsePowerUp(again);
  PowerUp::onPowerUpStarted.Remove(id);

  EXPECT_EQ(started, 0);
  EXPECT_EQ(again->starts, 0);
  // The running Shield takes the restart: its clock goes from 0.3 back to 0 without a second
  // StartEffect.
  EXPECT_FLOAT_EQ(first->activeTime(), 0.0f);
  EXPECT_EQ(first->starts, 1);
  EXPECT_EQ(list->Items.size(), 2u);
  engine.Tick(kDt);
  EXPECT_FALSE(againObj);
  EXPECT_EQ(list->Items.size(), 2u);
}

TEST_F(PowerUpTest, AZeroDurationEndsInTheFrameAfterItsFirstTick) {
  TestPowerUp* p = Pickup(PowerUp::PowerUpType::Gems, 0.0f);
  int ends = 0;
  p->endsSeen = &ends;
  engine::Ref<engine::GameObject> obj(p->gameObject());
  abilities->UsePowerUp(p);
  engine.Tick(kDt);
  EXPECT_FALSE(p->active());
  // Over but still listed: the time runs out in one tick and the end is carried out in the next.
  EXPECT_EQ(list->Items.size(), 1u);
  engine.Tick(kDt);
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(list->Items.empty());
  EXPECT_FALSE(obj);
}

TEST_F(PowerUpTest, PowerUpsRunOnAcrossALevelEndAndAreAppliedAgainKeepingTheirTime) {
  TestPowerUp* a = Pickup(PowerUp::PowerUpType::Brother, 2.0f);
  TestPowerUp* b = Pickup(PowerUp::PowerUpType::TimeSlow, 2.0f);
  abilities->UsePowerUp(a);
  abilities->UsePowerUp(b);
  // Results and menus: nothing ends them, their time goes on.
  for (int i = 0; i < 5; ++i) engine.Tick(kDt);
  ASSERT_NEAR(a->activeTime(), 0.5f, 1e-4f);

  int started = 0;
  auto id = PowerUp::onPowerUpStarted.Add([&](PowerUp*) { ++started; });
  abilities->Reload();  // the next level starts
  PowerUp::onPowerUpStarted.Remove(id);

  // Unlike a repeated pickup, applying a listed power-up again does fire the started event, once
  // for each of the two.
  EXPECT_EQ(started, 2);
  for (TestPowerUp* p : {a, b}) {
    EXPECT_EQ(p->ends, 1);
    EXPECT_EQ(p->starts, 2);
    EXPECT_NEAR(p->activeTime(), 0.5f, 1e-4f);
    EXPECT_TRUE(p->active());
  }
  ASSERT_EQ(list->Items.size(), 2u);
  EXPECT_EQ(list->Items[0].Get(), a);
  EXPECT_EQ(list->Items[1].Get(), b);
}

TEST_F(PowerUpTest, TheSecondChanceEndsEveryPowerUpAndSkipsOnesDestroyedElsewhere) {
  TestPowerUp* a = Pickup(PowerUp::PowerUpType::Brother, 5.0f);
  TestPowerUp* b = Pickup(PowerUp::PowerUpType::Shield, 5.0f);
  TestPowerUp* c = Pickup(PowerUp::PowerUpType::Fist, 5.0f);
  abilities->UsePowerUp(a);
  abilities->UsePowerUp(b);
  abilities->UsePowerUp(c);
  engine::Destroy(b->gameObject());
  engine.Tick(kDt);
  // Destroying the object from outside leaves its entry behind as an empty Ref, so code that walks
  // the list has to check an entry before using it.
  ASSERT_EQ(list->Items.size(), 3u);
  engine.Tick(kDt);  // the gone entry is skipped, not ticked or ended
  abilities->Reload();

  engine::Ref<engine::GameObject> aObj(a->gameObject()), cObj(c->gameObject());
  abilities->CleanPowerUps();
  // One end comes from Reload and one from CleanPowerUps. The counts are read before the next
  // tick, which takes the objects away.
  EXPECT_EQ(a->ends, 2);
  EXPECT_EQ(c->ends, 2);
  EXPECT_TRUE(list->Items.empty());
  engine.Tick(kDt);
  EXPECT_FALSE(aObj);
  EXPECT_FALSE(cObj);
}

TEST_F(PowerUpTest, TheListStartsEmptyInANewSceneAndClearPowerUpEndsOnlyListedOnes) {
  auto stale = std::make_shared<PowerUpList>();
  TestPowerUp* leftOver = Pickup(PowerUp::PowerUpType::Gems, 1.0f);
  stale->Add(engine::Ref<PowerUp>(leftOver));
  stale->Add(engine::Ref<PowerUp>(leftOver));
  EXPECT_EQ(stale->Items.size(), 1u);  // no duplicates

  engine::GameObject* p2 = engine.CreateObject("Player2");
  // Kept off while the component is added and its list swapped, so that start-up meets the stale
  // list and not the one the component came with.
  p2->SetActive(false);
  auto* ab2 = p2->AddComponent<PlayerAbilities>();
  ab2->_activePowerUpList = stale;
  p2->SetActive(true);
  engine.Tick(kDt);
  EXPECT_TRUE(stale->Items.empty());

  TestPowerUp* p = Pickup(PowerUp::PowerUpType::Fist, 1.0f);
  ab2->ClearPowerUp(p);
  // A power-up that is not in the list is left alone, so EndEffect is not called for an effect
  // that never started.
  EXPECT_EQ(p->ends, 0);
  ab2->UsePowerUp(p);
  ab2->ClearPowerUp(p);
  EXPECT_EQ(p->ends, 1);
  EXPECT_TRUE(stale->Items.empty());
}

/// A spawner with one stored template per listed kind.
class PowerUpSpawnerTest : public PowerUpTest {
 protected:
  // Fills the templates while the object is off, so they are in place when activation reads them;
  // a duplicate kind is already logged when this returns. Without withLife the templates get no
  // LifeControl, which is what makes an uncollected pickup expire after 1 s.
  PowerUpItemSpawner* MakeSpawner(const std::vector<PowerUp::PowerUpType>& kinds, bool withLife = true) {
    engine::GameObject* go = engine.CreateObject("PowerUpSpawner");
    go->SetActive(false);
    auto* s = go->AddComponent<PowerUpItemSpawner>();
    for (PowerUp::PowerUpType k : kinds) {
      engine::GameObject* asset = engine.CreateAsset("PickupTemplate");
      auto* t = asset->AddComponent<TestPowerUp>();
      t->type = k;
      t->duration = 1.0f;
      if (withLife) asset->AddComponent<LifeControl>()->life = 1.0f;
      s->powerUpTemplates.emplace_back(t);
    }
    go->SetActive(true);
    return s;
  }
};

TEST_F(PowerUpSpawnerTest, OnlyGemsAreReleasedWhileTheOtherFourKindsRun) {
  // Takes these kinds out of the draw although their templates exist, so six draws in a row must
  // all give Gems.
  session.brother = session.fist = session.timeSlow = session.shield = true;
  PowerUpItemSpawner* s =
      MakeSpawner({PowerUp::PowerUpType::Gems, PowerUp::PowerUpType::Brother, PowerUp::PowerUpType::Fist,
                   PowerUp::PowerUpType::TimeSlow, PowerUp::PowerUpType::Shield});
  for (int i = 0; i < 6; ++i) s->TrySpawnPowerUp({0.5f, 1.0f, 0.0f});
  ASSERT_EQ(s->spawnedItems().size(), 6u);
  for (const auto& ref : s->spawnedItems()) {
    ASSERT_TRUE(ref);
    EXPECT_TRUE(ref->activeSelf());
    EXPECT_EQ(ref->GetComponent<PowerUp>()->GetPowerUpType(), PowerUp::PowerUpType::Gems);
    EXPECT_FLOAT_EQ(ref->transform().position().x, 0.5f);
  }
}

TEST_F(PowerUpSpawnerTest, CollectedPickupsLeaveTheFieldListUncollectedOnesExpireAndCleanUpClearsTheRest) {
  session.brother = session.fist = session.timeSlow = session.shield = true;
  PowerUpItemSpawner* s = MakeSpawner({PowerUp::PowerUpType::Gems});
  s->TrySpawnPowerUp({});
  s->TrySpawnPowerUp({});
  ASSERT_EQ(s->spawnedItems().size(), 2u);
  // Both objects are looked up before UsePowerUp, since collecting one drops its entry and shifts
  // the indexes.
  engine::GameObject* collected = s->spawnedItems()[0].Get();
  engine::Ref<engine::GameObject> expiring(s->spawnedItems()[1].Get());
  abilities->UsePowerUp(collected->GetComponent<PowerUp>());
  // The entry leaves inside UsePowerUp itself, with no tick in between.
  EXPECT_EQ(s->spawnedItems().size(), 1u);
  EXPECT_EQ(collected->transform().parent(), &player->transform());

  for (int i = 0; i < 12; ++i) engine.Tick(kDt);  // past the 1 s life
  EXPECT_TRUE(s->spawnedItems().empty());
  EXPECT_FALSE(expiring);

  s->TrySpawnPowerUp({});
  engine::Ref<engine::GameObject> lying(s->spawnedItems()[0].Get());
  s->CleanUp();
  // The list is empty at once, while the object itself is checked only after the next tick.
  EXPECT_TRUE(s->spawnedItems().empty());
  engine.Tick(kDt);
  EXPECT_FALSE(lying);
}

TEST_F(PowerUpSpawnerTest, DuplicateAndMissingTemplatesAreLogged) {
  // Must exist before MakeSpawner, because the duplicate is reported during activation.
  engine::LogCapture log;
  session.brother = session.fist = session.timeSlow = session.shield = true;
  PowerUpItemSpawner* s = MakeSpawner({PowerUp::PowerUpType::Fist, PowerUp::PowerUpType::Fist}, false);
  EXPECT_TRUE(log.Contains("PowerUp type already exists! Fist"));
  s->TrySpawnPowerUp({});  // only Gems can be drawn, and it has no template
  // A draw without a template releases nothing and adds no empty entry.
  EXPECT_TRUE(s->spawnedItems().empty());
  EXPECT_TRUE(log.Contains("PowerUp template map has no entry for type 1"));
}

}  // namespace
