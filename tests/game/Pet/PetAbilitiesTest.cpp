/*
 * Checks the pet abilities by playing each in a PetTestWorld and reading the effect on enemies,
 * bosses and the level. A test gives the player a pet with Own, creates the ability with a setup
 * for its templates and fields, starts it with PlayNow and steps frames of 0.02 s until the play
 * ends. Contacts are either reported by calling the trigger handlers directly, which fixes the
 * moment of the hit, or left to physics to cover the whole path. The worlds for flame, hole and
 * stick replace the PetDatabase with one definition whose values give round numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Buff/EnemySpeedDebuff.h"
#include "Buff/EnemyValueDebuff.h"
#include "Common/SimpleObjectPool.h"
#include "Enemy/EnemyCollider.h"
#include "Pet/Ability/Arrow.h"
#include "Pet/Ability/ArrowShooting.h"
#include "Pet/Ability/AttractByBlackHole.h"
#include "Pet/Ability/BlackHole.h"
#include "Pet/Ability/FireGun.h"
#include "Pet/Ability/ShootingAddition.h"
#include "Pet/Ability/Snowstorm.h"
#include "Pet/Ability/Stick.h"
#include "Pet/Ability/StickPusher.h"
#include "Player/PlayerController.h"
#include "Shared/Blink.h"
#include "Tools/RotateTransform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "support/PetTestWorld.h"

namespace {

// The smallest object that works as an arrow: no gravity, so its velocity stays as launched, and a
// trigger collider, so it reports hits without bouncing off.
engine::Template ArrowPrefab() {
  return engine::Template::FromRecipe("TestArrow", [](engine::GameObject& root) {
    root.AddComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
    root.AddComponent<engine::CircleCollider2D>(0.1f)->SetIsTrigger(true);
    root.AddComponent<Arrow>();
  });
}

// Active items of the pool are the arrows in flight; those waiting for reuse are inactive. The
// list is empty when there is no pool, and it follows pool order, which the tests rely on when
// they index it.
std::vector<engine::GameObject*> FlyingArrows() {
  std::vector<engine::GameObject*> out;
  if (SimpleObjectPool* pool = Arrow::pool())
    for (const auto& item : pool->items())
      if (item && item->activeSelf()) out.push_back(item.Get());
  return out;
}

/// The enemy's collider, as a contact reports it.
engine::Collider2D& ColliderOf(EnemyController* e) {
  // The collider may sit on a child and may be inactive, so both are searched. The result is
  // dereferenced unchecked: the enemy must have a circle collider.
  return *e->gameObject()->GetComponentInChildren<engine::CircleCollider2D>(true);
}

float Speed(EnemyController* e) { return e->movement->GetVelocityMultipler(); }

}  // namespace

// From a base of 10 bullets per second and power 5, +50 % gives 15 and +20 % gives 6. Both must
// return to the base after an early CleanUp and after a play that runs out.
TEST(ShootingAdditionTest, RaisesFireRateAndPowerForThePlayAndGivesThemBackAtItsEnd) {
  PetTestWorld w;
  w.Own("1", 5, 2);  // +50 % rate, +20 % power
  engine::GameObject* playerObject = w.engine.CreateObject("Player");
  PlayerController* player = playerObject->AddComponent<PlayerController>();
  auto* a = w.Ability<ShootingAddition>("1", 0.1f, 2.0f);
  a->Init(PetDatabase::instance()->GetPetDefinitionById("1"), player);
  w.PlayNow(*a);
  EXPECT_FLOAT_EQ(w.level.bulletsPerSecond, 15.0f);
  EXPECT_FLOAT_EQ(w.level.firePower, 6.0f);
  a->CleanUp();  // early end, as a pet change or the controller's clean-up does
  EXPECT_FLOAT_EQ(w.level.bulletsPerSecond, 10.0f);
  EXPECT_FLOAT_EQ(w.level.firePower, 5.0f);
  // A second play after the early end shows that the first one left nothing behind that would be
  // given back twice.
  w.PlayNow(*a);
  // 105 frames are 2.1 s, just past the play's 2 s.
  w.Frames(105);  // this play ends by itself
  EXPECT_EQ(a->state(), PetAbility::State_E::Waiting);
  EXPECT_FLOAT_EQ(w.level.bulletsPerSecond, 10.0f);
  EXPECT_EQ(a->additionVfx(), nullptr);
}

TEST(ArrowShootingTest, WavesFanOutEvenlyAndEveryArrowFliesAlongItsAngle) {
  // Five arrows over 30 degrees have four gaps of 7.5, centred on straight up. The other rows use
  // counts too small to span an angle or to fire at all, which are raised to the minimum.
  struct Case {
    int arrowsPerWave;
    float waveAngle;
    int totalWaves;
    std::vector<float> angles;
    int waves;
  } cases[] = {
      {5, 30.0f, 3, {-15.0f, -7.5f, 0.0f, 7.5f, 15.0f}, 3},
      {1, 30.0f, 3, {-15.0f, 15.0f}, 3},  // raised to two arrows
      {0, 40.0f, 0, {-20.0f, 20.0f}, 1},  // and at least one wave
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arrowsPerWave);
    PetTestWorld w;
    w.Own("2");
    // The fields are filled in the setup callback, before the ability is played.
    auto* a = w.Ability<ArrowShooting>("2", [&c](engine::GameObject&, ArrowShooting& s) {
      s._arrowsPerWave = c.arrowsPerWave;
      s._waveAngle = c.waveAngle;
      s._totalWaves = c.totalWaves;
      s._arrowSpeed = 10.0f;
      s._arrowTemplate = ArrowPrefab();
    });
    w.PlayNow(*a);
    EXPECT_TRUE(FlyingArrows().empty());  // the first wave leaves on the frame after the start
    w.Frames(1);
    std::vector<engine::GameObject*> arrows = FlyingArrows();
    ASSERT_EQ(arrows.size(), c.angles.size());
    for (size_t i = 0; i < arrows.size(); ++i) {
      const float deg = c.angles[i];
      const float rad = deg * 3.14159265f / 180.0f;
      EXPECT_NEAR(arrows[i]->transform().localEulerAngles().z, deg, 1e-3f);
      // Zero degrees is straight up and positive angles turn left. At -15 degrees and speed 10 the
      // velocity is about (2.59, 9.66).
      const glm::vec2 v = arrows[i]->GetComponent<engine::Rigidbody2D>()->velocity();
      EXPECT_NEAR(v.x, -std::sin(rad) * 10.0f, 1e-3f);  // negative angles lean right
      EXPECT_NEAR(v.y, std::cos(rad) * 10.0f, 1e-3f);
    }
    w.Frames(150);
    EXPECT_EQ(a->wavesToFire(), 0);
    // The pool grew by one item per arrow fired: 15, 6 and 2 for the three cases. No arrow was
    // reused, which would make the count smaller.
    EXPECT_EQ(static_cast<int>(Arrow::pool()->items().size()), c.waves * static_cast<int>(c.angles.size()));
    // The pet is hidden first, then destroyed, and a frame is run so the destruction is carried
    // out. The pool is reached through a static function and must be gone before the next case.
    a->gameObject()->SetActive(false);
    engine::Destroy(a->gameObject());  // a pet change destroys arrows still in flight
    w.Frames(1);
    EXPECT_EQ(Arrow::pool(), nullptr);
  }
}

TEST(ArrowTest, AHitDamagesAndSlowsAnEnemyButOnlyDamagesABossAndNeverHitsForLessThanOne) {
  PetTestWorld w;
  w.Own("2");  // damage value 0: the rule's 1
  auto* a = w.Ability<ArrowShooting>("2", [](engine::GameObject&, ArrowShooting& s) {
    s._arrowTemplate = ArrowPrefab();
    s._arrowsPerWave = 2;
  });
  w.PlayNow(*a);
  // A computed damage of 0 is raised to 1, so an arrow is never harmless.
  EXPECT_EQ(a->firePower(), 1);
  w.Frames(1);
  ASSERT_EQ(FlyingArrows().size(), 2u);
  // Both arrows are fetched before either hits. A hit makes an arrow inactive, and FlyingArrows
  // would then give the other a different index.
  Arrow* first = FlyingArrows()[0]->GetComponent<Arrow>();
  Arrow* second = FlyingArrows()[1]->GetComponent<Arrow>();
  // Damage 7 and a slow-down of 2 s replace the values from firing, so the losses below are easy
  // to tell from the minimum of 1.
  first->Reset(7, 2.0f);
  second->Reset(7, 2.0f);

  EnemyController* enemy = w.Spawn(50, 1, {3.0f, 3.0f, 0.0f});
  first->OnTriggerEnter2D(ColliderOf(enemy));
  EXPECT_EQ(enemy->value->currentValue(), 43);
  EXPECT_FALSE(first->gameObject()->activeSelf());  // back in the pool
  EXPECT_FLOAT_EQ(Speed(enemy), 0.5f);
  // 2.2 s, after which the 2 s slow-down must have worn off.
  w.Frames(110);
  EXPECT_FLOAT_EQ(Speed(enemy), 1.0f);

  BossController* boss = w.SpawnBoss();
  ASSERT_NE(boss, nullptr);
  const int64_t hp = boss->value->currentValue();
  second->OnTriggerEnter2D(*boss->gameObject()->GetComponentInChildren<engine::Collider2D>(true));
  EXPECT_EQ(boss->value->currentValue(), hp - 7);
  // The boss lost its 7 points, but the debuff must not even have been attached.
  EXPECT_EQ(boss->gameObject()->GetComponent<EnemySpeedDebuff>(), nullptr);
}

namespace {

/// The snowstorm at 30 % slow-down and 60 % damage: three ticks of 10 on an output of 50.
struct StormWorld : PetTestWorld {
  StormWorld() {
    // The level's base output is 10 bullets of power 5 a second, or 50. 60 % of that is 30, shared
    // by three ticks in a 3 s play.
    Own("5", 3, 6);
    storm = Ability<Snowstorm>("5", 0.1f, 3.0f);
  }
  Snowstorm* storm = nullptr;
};

}  // namespace

// The ticks come at 0, 1 and 2 s. The boss takes the same 30 damage as the enemy but keeps its
// speed.
TEST(SnowstormTest, SlowsAllButBossesAndTicksEveryoneEverySecond) {
  StormWorld w;
  BossController* boss = w.SpawnBoss();
  EnemyController* enemy = w.Spawn(100, 1, {2.0f, 4.0f, 0.0f});
  const int64_t bossHp = boss->value->currentValue();
  w.PlayNow(*w.storm);
  EXPECT_FLOAT_EQ(Speed(enemy), 0.7f);
  EXPECT_FLOAT_EQ(Speed(boss), 1.0f);
  w.Frames(1);
  EXPECT_EQ(enemy->value->currentValue(), 90);  // the first tick at once
  // Together with the frame before, 2.02 s have passed: the second and third ticks are in, 90 - 10
  // - 10 = 70.
  w.Frames(100);
  EXPECT_EQ(enemy->value->currentValue(), 70);
  EXPECT_EQ(boss->value->currentValue(), bossHp - 30);
  // 3.02 s after the start the play is over, and the speed and the buff list must be back to
  // normal.
  w.Frames(50);
  EXPECT_EQ(w.storm->state(), PetAbility::State_E::Waiting);
  EXPECT_FLOAT_EQ(Speed(enemy), 1.0f);
  EXPECT_EQ(w.buffs->enemiesBuffInfos().size(), 0u);
}

TEST(SnowstormTest, ItsEndAlsoEndsAnArrowStunThatWasStillRunning) {
  StormWorld w;
  EnemyController* enemy = w.Spawn(100, 1, {2.0f, 4.0f, 0.0f});
  // A stun far longer than the storm: with 30 s to run, it cannot have expired by itself when the
  // storm ends.
  auto stun = std::make_shared<EnemySpeedDebuffParameter>();
  stun->multipler = 0.5f;
  stun->duration = 30.0f;
  stun->updateSelf = true;
  w.buffs->Attach<EnemySpeedDebuff>(enemy->gameObject(), stun);
  w.PlayNow(*w.storm);
  // The slow-downs do not multiply: 0.5 and 0.7 give 0.5, not 0.35.
  EXPECT_FLOAT_EQ(Speed(enemy), 0.5f);  // the stronger slow-down is in force
  w.Frames(160);
  EXPECT_FLOAT_EQ(Speed(enemy), 1.0f);
  EXPECT_EQ(enemy->gameObject()->GetComponent<EnemySpeedDebuff>(), nullptr);
}

TEST(SnowstormTest, SlowDownStopsAtTheFrozenSpeedAndShortOrWeakPlaysFollowTheTickRule) {
  // In the first row each tick of 10 is doubled, so three make 60. In the last, 10 % of 50 is 5,
  // and 5 over three ticks rounds down to 1 each. The middle row shows that even the immediate
  // first tick is left out of a play shorter than a second.
  struct Case {
    int level1, level2;
    float duration;
    float speed;
    int64_t lossAfterPlay;
  } cases[] = {
      {10, 6, 3.0f, 0.5f, 60},  // 100 % slow-down: half speed, not a standstill (and double damage)
      {3, 6, 0.5f, 0.7f, 0},    // under a second: no ticks
      {3, 1, 3.0f, 0.7f, 3},    // a total of 5 over 3 ticks: 1 each
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.duration);
    StormWorld w;
    // Replaces the levels set by StormWorld; the duration is then overwritten on the ability
    // itself, before the play starts.
    w.Own("5", c.level1, c.level2);
    w.storm->duration = c.duration;
    EnemyController* enemy = w.Spawn(100, 1, {2.0f, 4.0f, 0.0f});
    w.PlayNow(*w.storm);
    EXPECT_FLOAT_EQ(Speed(enemy), c.speed);
    // Four seconds, longer than the longest play in the table, so the total loss is final when it
    // is read.
    w.Frames(200);
    EXPECT_EQ(100 - enemy->value->currentValue(), c.lossAfterPlay);
  }
}

namespace {

/// A flame of fire power `damage`: its trigger area 1 unit tall, its burning effect a particle
/// system.
struct FlameWorld : PetTestWorld {
  explicit FlameWorld(float damagePercent, float areaHeight = 1.0f) {
    // The default database is destroyed and a frame run before the new one is created, so that the
    // two do not exist side by side and instance() means the new one.
    engine::Destroy(PetDatabase::instance()->gameObject());
    Frames(1);
    engine.CreateObject("PetDatabase")
        ->AddComponent<PetDatabase>(std::vector<PetDefinition>{Def("4", 0.5f, 0.5f, damagePercent, damagePercent)});
    Own("4");
    flame = Ability<FireGun>("4", [areaHeight](engine::GameObject& go, FireGun& f) {
      engine::GameObject* root = engine::GameObject::Create("Flame");
      root->transform().SetParent(&go.transform(), false);
      f._fireRoot = root;
      f._fireChildren = {root->AddComponent<engine::ParticleSystem>()};
      engine::GameObject* area = engine::GameObject::Create("Area");
      area->transform().SetParent(&go.transform(), false);
      // Centred half a unit up, an area one unit tall starts exactly at the pet. The stretching
      // test relies on this near end staying put.
      area->transform().SetLocalPosition({0.0f, 0.5f, 0.0f});
      area->transform().SetLocalScale({1.0f, areaHeight, 1.0f});
      area->SetLayer(Layers::Spell());
      area->AddComponent<engine::BoxCollider2D>(glm::vec2(0.5f, 1.0f))->SetIsTrigger(true);
      f._colliderGo = area;
      f._fireTemplate = engine::Template::FromRecipe(
          "Burn", [](engine::GameObject& r) { r.AddComponent<engine::ParticleSystem>()->main.loop = true; });
    });
  }
  FireGun* flame = nullptr;
};

}  // namespace

TEST(FireGunTest, AHitBurnsThreeTimesAndPendingBurnsProtectFromASecondHit) {
  // The hit is the percentage of the base output of 50, and a burn is a tenth of the hit rounded
  // down: 19 gives 1 and 20 gives 2. The two rows sit on either side of that step.
  struct Case {
    float percent;
    int hit, burn;
  } cases[] = {{38.0f, 19, 1}, {40.0f, 20, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hit);
    FlameWorld w(c.percent);
    w.PlayNow(*w.flame);
    EXPECT_FLOAT_EQ(w.flame->firePower(), static_cast<float>(c.hit));
    EXPECT_FLOAT_EQ(w.flame->heightAdapterMultipler(), 10.0f);  // flame root at 0, top at 10
    EnemyController* enemy = w.Spawn(200, 2, {2.0f, 4.0f, 0.0f});
    w.flame->OnEnemyTriggerEnter(enemy);
    w.flame->OnEnemyTriggerEnter(enemy);  // still burning: no second hit
    EXPECT_EQ(enemy->value->currentValue(), 200 - c.hit);
    ASSERT_NE(enemy->gameObject()->GetComponentInChildren<engine::ParticleSystem>(true), nullptr);
    EXPECT_FLOAT_EQ(enemy->gameObject()->GetComponentInChildren<engine::ParticleSystem>(true)->main.startSizeMultiplier,
                    1.5f);
    // 3.2 s cover the three burns. For a hit of 20 the enemy goes from 200 to 180 and then to 174.
    w.Frames(160);
    EXPECT_EQ(enemy->value->currentValue(), 200 - c.hit - 3 * c.burn);
    w.Frames(2);
    // With no burn pending the enemy can be hit again, which takes the second case from 174 to
    // 154.
    w.flame->OnEnemyTriggerEnter(enemy);  // the burns are over
    EXPECT_EQ(enemy->value->currentValue(), 200 - 2 * c.hit - 3 * c.burn);
  }
}

TEST(FireGunTest, TheFlameReachesUpItsAreaReportsEnemiesAndABossBurnsLarger) {
  FlameWorld w(40.0f);
  w.PlayNow(*w.flame);
  // Value 1 of 0.5: half the way to the top, 5 units, growing from its near end.
  engine::GameObject* area = w.flame->_colliderGo.Get();
  // Scale 5 with the centre at 2.5 makes the area span 0 to 5, so the flame grows upwards and not
  // in both directions.
  EXPECT_FLOAT_EQ(area->transform().localScale().y, 5.0f);
  EXPECT_FLOAT_EQ(area->transform().localPosition().y, 2.5f);
  EXPECT_FLOAT_EQ(w.flame->_fireChildren[0]->main.startSpeedMultiplier, 5.0f);

  // An enemy that enters the area is hit through its collider's relay.
  EnemyController* enemy = w.Spawn(200, 1, {0.0f, 2.0f, 0.0f});
  // The enemy at height 2 stands inside that span, and three frames let physics report the
  // contact. It loses one hit of 20; the burns have not begun yet.
  w.Frames(3);
  EXPECT_EQ(enemy->value->currentValue(), 180);

  BossController* boss = w.SpawnBoss();
  w.flame->OnEnemyTriggerEnter(boss);
  EXPECT_FLOAT_EQ(boss->gameObject()->GetComponentInChildren<engine::ParticleSystem>(true)->main.startSizeMultiplier,
                  5.0f);
  w.Frames(160);  // the play ends: flame and area go
  EXPECT_FALSE(area->activeSelf());
  EXPECT_FALSE(w.flame->_fireRoot->activeSelf());
}

TEST(FireGunTest, AFlatTriggerAreaIsLoggedAndStretchesAsIfOneUnitTall) {
  engine::LogCapture log;
  // An area height of 0 would be a divisor when the stretch is worked out. It is expected to count
  // as 1, with a warning, so that scale and position stay finite.
  FlameWorld w(40.0f, 0.0f);
  w.PlayNow(*w.flame);
  EXPECT_TRUE(std::isfinite(w.flame->heightAdapterMultipler()));
  EXPECT_TRUE(std::isfinite(w.flame->_colliderGo->transform().localPosition().y));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "FireGun"));
}

TEST(BlackHoleTest, ReachIsStrictlyCloserThanTheSumOfTheRadii) {
  EXPECT_TRUE(BlackHole::WithinReach(1.49f, 0.5f, 1.0f));
  // 0.5, 1 and 1.5 are exact in binary, so this tests the border itself: touching is not within
  // reach.
  EXPECT_FALSE(BlackHole::WithinReach(1.5f, 0.5f, 1.0f));
  EXPECT_FALSE(BlackHole::WithinReach(3.0f, 0.5f, 1.0f));
}

namespace {

/// A hole of diameter 2 (reach 1) for 2 s, opening at (0, 5).
struct HoleWorld : PetTestWorld {
  HoleWorld() {
    // The old database must be gone before its replacement is created, hence the frame in between.
    engine::Destroy(PetDatabase::instance()->gameObject());
    Frames(1);
    engine.CreateObject("PetDatabase")->AddComponent<PetDatabase>(std::vector<PetDefinition>{Def("6", 2, 2, 2, 2)});
    Own("6");
    hole = Ability<BlackHole>(
        "6",
        [this](engine::GameObject&, BlackHole& b) {
          // The hole is given the spawner's own list of living enemies, so enemies spawned by a
          // test are candidates for capture.
          b.aliveEnemies = manager->aliveEnemies;
          b._blackHoleTemplate = engine::Template::FromRecipe("Hole", [](engine::GameObject& r) {
            r.transform().SetPosition({0.0f, 5.0f, 0.0f});
            r.AddComponent<engine::ParticleSystem>();
          });
        },
        1000.0f);
  }
  BlackHole* hole = nullptr;
};

}  // namespace

// The near and doomed enemies lie 0.8 and 0.4 from the centre and are caught; the far one is about
// 6 away. The boss sits exactly at the centre, so being a boss is the one thing that keeps it
// free.
TEST(BlackHoleTest, CapturesNearEnemiesButNoBossAndReleasesThemWithTheirVelocities) {
  HoleWorld w;
  BossController* boss = w.SpawnBoss();
  boss->transform().SetPosition({0.0f, 5.0f, 0.0f});
  EnemyController* near = w.Spawn(100, 1, {0.8f, 5.0f, 0.0f});
  EnemyController* far = w.Spawn(100, 1, {-4.0f, 0.5f, 0.0f});
  EnemyController* doomed = w.Spawn(100, 1, {0.0f, 4.6f, 0.0f});
  // Floating at a steady velocity once it has appeared, so the velocity it is caught with is known.
  auto* body = near->GetComponent<engine::Rigidbody2D>();
  body->SetGravityScale(0.0f);
  while (!near->movement->IsAppearFinish()) w.Frames(1);
  w.Frames(1);
  // The enemies drifted while appearing, so they are put back within reach before the hole opens.
  near->transform().SetPosition({0.8f, 5.0f, 0.0f});
  doomed->transform().SetPosition({0.0f, 4.6f, 0.0f});
  doomed->GetComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
  body->SetVelocity({0.3f, -0.4f});
  w.Frames(1);
  // Read back after a frame instead of trusting the values set, as movement may have altered them.
  // This is what the release must restore.
  const glm::vec2 before = body->velocity();
  near->transform().SetPosition({0.8f, 5.0f, 0.0f});
  w.hole->coolDown = 0.0f;
  w.PlayNow(*w.hole);
  w.Frames(1);
  EXPECT_FLOAT_EQ(w.hole->duration, 2.0f);
  EXPECT_EQ(w.hole->capturedCount(), 2u);
  EXPECT_TRUE(near->movement->IsSleeping());
  EXPECT_FALSE(near->movement->enabled());
  EXPECT_NE(near->GetComponent<AttractByBlackHole>(), nullptr);
  EXPECT_FALSE(boss->movement->IsSleeping());
  EXPECT_FALSE(far->movement->IsSleeping());
  // Taken one frame into the capture, so the distance checked next is the pull alone.
  const float startX = near->transform().position().x;
  w.Frames(50);
  EXPECT_LT(near->transform().position().x, startX - 0.15f);  // drawn towards the centre
  // Destroyed while captured: the release at the end meets an entry whose object no longer exists.
  engine::Destroy(doomed->gameObject());
  // 111 frames since the start are 2.22 s, past the hole's 2 s.
  w.Frames(60);  // the play ends: the destroyed one is skipped
  EXPECT_EQ(w.hole->state(), PetAbility::State_E::Waiting);
  EXPECT_EQ(w.hole->blackHole(), nullptr);
  EXPECT_TRUE(near->movement->enabled());
  EXPECT_FALSE(near->movement->IsSleeping());
  EXPECT_EQ(near->GetComponent<AttractByBlackHole>(), nullptr);
  // With gravity off, nothing has changed the velocity since the release, so it can be compared
  // closely with the one noted before capture.
  EXPECT_NEAR(body->velocity().x, before.x, 1e-3f);
  EXPECT_NEAR(body->velocity().y, before.y, 1e-3f);
}

TEST(AttractByBlackHoleTest, APullOfNoLengthOrAPausedFrameNeverMakesNaN) {
  PetTestWorld w;
  engine::GameObject* centre = w.engine.CreateObject("Centre");
  centre->transform().SetPosition({1.0f, 2.0f, 0.0f});
  engine::GameObject* enemy = w.engine.CreateObject("Enemy");
  // Same x and y as the centre, so the pull has no direction in the plane and normalising it would
  // divide by zero. The different z must be neither used nor changed.
  enemy->transform().SetPosition({1.0f, 2.0f, 0.3f});
  auto* pull = enemy->AddComponent<AttractByBlackHole>();
  pull->SetTarget(centre);
  // A time scale of 0 gives frames of no duration, the other possible zero divisor. It is global,
  // so it is set back to 1 before the last frames.
  engine::Time::SetTimeScale(0.0f);
  w.Frames(3);
  engine::Time::SetTimeScale(1.0f);
  w.Frames(2);
  const glm::vec3 p = enemy->transform().position();
  // A NaN is equal to nothing, itself included, so these comparisons would catch one.
  EXPECT_FLOAT_EQ(p.x, 1.0f);
  EXPECT_FLOAT_EQ(p.y, 2.0f);
  EXPECT_FLOAT_EQ(p.z, 0.3f);
}

namespace {

/// A stick pusher at the origin (the top at 10, so value 2 of 6.3 travels 10 units) with a
/// stick of speed 10 and ceiling 6.
struct StickWorld : PetTestWorld {
  // The travel is the pet's value over maxHeight, times the 10 units to the top: 6.3 / 6.3 gives
  // 10 and 6.3 / 12.6 gives 5. A maxHeight of 0 is used to test the division.
  explicit StickWorld(float maxHeight = 6.3f) {
    engine::Destroy(PetDatabase::instance()->gameObject());
    Frames(1);
    engine.CreateObject("PetDatabase")
        ->AddComponent<PetDatabase>(std::vector<PetDefinition>{Def("3", 1.5f, 1.5f, 6.3f, 6.3f)});
    Own("3");
    pusher = Ability<StickPusher>("3", [maxHeight](engine::GameObject&, StickPusher& p) {
      p._maxHeight = maxHeight;
      // The stick needs a trigger on the spell layer to catch enemies, and a Blink that is handed
      // to it here.
      p._stickTemplate = engine::Template::FromRecipe("Stick", [](engine::GameObject& r) {
        r.SetLayer(Layers::Spell());
        r.AddComponent<engine::BoxCollider2D>(glm::vec2(1.0f, 0.2f))->SetIsTrigger(true);
        auto* blink = r.AddComponent<Blink>();
        auto* stick = r.AddComponent<Stick>();
        stick->_moveSpeed = 10.0f;
        stick->_maxY = 6.0f;
        stick->_blink = blink;
      });
    });
  }
  Stick* stick() const { return pusher->stick(); }
  StickPusher* pusher = nullptr;
};

}  // namespace

TEST(StickTest, CarriesTouchedEnemiesUpAndReleasesThemNoHigherThanTheCeiling) {
  StickWorld w;
  BossController* boss = w.SpawnBoss();
  EnemyController* high = w.Spawn(100, 1, {0.0f, 3.0f, 0.0f});
  EnemyController* low = w.Spawn(100, 1, {2.0f, 1.0f, 0.0f});
  // A spinning child on the enemy: its rotation must stop while the enemy is carried and resume on
  // release.
  engine::GameObject* spin = w.engine.CreateObject("Spin");
  spin->transform().SetParent(&high->transform(), false);
  spin->AddComponent<RotateTransform>();
  w.PlayNow(*w.pusher);
  EXPECT_FLOAT_EQ(w.pusher->duration, 1.0f);  // 10 units at 10 per second
  EXPECT_FLOAT_EQ(w.stick()->transform().localScale().x, 1.5f);
  w.stick()->OnEnemyTriggerEnter(high);
  w.stick()->OnEnemyTriggerEnter(high);  // once only
  w.stick()->OnEnemyTriggerEnter(boss);
  // One carried enemy after three reports: the repeat is not counted again and the boss is
  // refused.
  EXPECT_EQ(w.stick()->carriedCount(), 1u);
  EXPECT_FALSE(high->gameObject()->GetComponentInChildren<RotateTransform>(true)->enabled());
  EXPECT_FALSE(boss->movement->IsSleeping());
  // In 0.4 s the stick rises 4 units, which would take the enemy from 3 to 7; the ceiling of 6
  // holds it back.
  w.Frames(20);
  w.stick()->OnEnemyTriggerEnter(low);
  const float lowY = low->transform().position().y;
  EXPECT_GT(high->transform().position().y, 5.0f);
  // The second enemy is picked up halfway through the travel, and two frames are enough to see it
  // rise with the stick.
  w.Frames(2);
  const float lowCarried = low->transform().position().y;
  EXPECT_GT(lowCarried, lowY);
  w.Frames(40);  // the travel ends
  EXPECT_FALSE(w.stick()->gameObject()->activeSelf());
  EXPECT_EQ(w.stick()->carriedCount(), 0u);
  // The 0.2 is tolerance for movement after the release. Without a ceiling the full travel would
  // have taken the enemy to about 13.
  EXPECT_LE(high->transform().position().y, 6.0f + 0.2f);  // dropped at the ceiling, then falls
  EXPECT_TRUE(high->gameObject()->GetComponentInChildren<RotateTransform>(true)->enabled());
  EXPECT_TRUE(high->movement->enabled());
  EXPECT_FALSE(low->movement->IsSleeping());
}

TEST(StickTest, BlinksOnlyInTheLastSecondAndHidingThePetReleasesAtOnce) {
  StickWorld w(12.6f);  // 5 units: half a second of travel, so it blinks at once
  EnemyController* enemy = w.Spawn(100, 1, {0.0f, 2.0f, 0.0f});
  w.PlayNow(*w.pusher);
  EXPECT_FLOAT_EQ(w.pusher->duration, 0.5f);
  w.Frames(1);
  EXPECT_TRUE(w.stick()->_blink->enabled());
  w.stick()->OnEnemyTriggerEnter(enemy);
  EXPECT_TRUE(enemy->movement->IsSleeping());
  // Hiding the pet must not leave enemies asleep, so the stick releases them and goes inactive
  // without waiting for the travel to end.
  w.pusher->gameObject()->SetActive(false);  // the pet hides mid-push
  EXPECT_EQ(w.stick()->carriedCount(), 0u);
  EXPECT_FALSE(enemy->movement->IsSleeping());
  EXPECT_FALSE(w.stick()->gameObject()->activeSelf());

  // A travel of 3 s blinks from 2 s on.
  w.stick()->gameObject()->SetActive(true);
  // Reset returns the travel time, here 30 units at 10 per second. The stick was hidden with the
  // pet, so it is activated first.
  EXPECT_FLOAT_EQ(w.stick()->Reset(1.0f, 30.0f, {0.0f, 0.0f, 0.0f}), 3.0f);
  // 95 frames are 1.9 s, with more than a second left; ten more make 2.1 s, inside the last
  // second.
  w.Frames(95);
  EXPECT_FALSE(w.stick()->_blink->enabled());
  w.Frames(10);
  EXPECT_TRUE(w.stick()->_blink->enabled());
}

TEST(StickPusherTest, ATravelHeightOfZeroIsLoggedAndNeverDividesByZero) {
  engine::LogCapture log;
  // A maximum height of 0 would be the divisor of the travel. The pusher must warn and still end
  // up with a finite factor and duration.
  StickWorld w(0.0f);
  w.PlayNow(*w.pusher);
  EXPECT_TRUE(std::isfinite(w.pusher->heightAdapterMultipler()));
  EXPECT_TRUE(std::isfinite(w.pusher->duration));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "StickPusher"));
}

TEST(StickTest, AnEnemyInItsWayIsCaughtThroughItsColliderAndCarried) {
  StickWorld w;
  EnemyController* enemy = w.Spawn(100, 1, {0.0f, 2.0f, 0.0f});
  // Without gravity or speed the enemy stays at height 2, so the moving stick comes to it and
  // physics reports the contact.
  enemy->GetComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
  enemy->GetComponent<engine::Rigidbody2D>()->SetVelocity({0.0f, 0.0f});
  w.PlayNow(*w.pusher);
  w.Frames(20);  // 4 units of rise reach it
  EXPECT_EQ(w.stick()->carriedCount(), 1u);
  EXPECT_TRUE(enemy->movement->IsSleeping());
  // Above its starting height of 2, which shows that it was carried and not merely touched.
  EXPECT_GT(enemy->transform().position().y, 2.5f);
}
