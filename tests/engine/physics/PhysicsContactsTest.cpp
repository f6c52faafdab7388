/*
 * Builds small 2D scenes with PhysicsScene, steps the physics world and compares the lines drained
 * by Take() with the expected ones. A line such as "ball:C+floor" gives the receiver, C for a
 * collision or T for a trigger, + for enter or - for exit, and then the other object. Objects
 * without a Recorder leave no lines, so each test decides which sides it listens to. Take() also
 * empties the log, so each check covers the steps since the last one. The layer tests use the same
 * scenes to show which pairs the layer matrix lets through.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "support/PhysicsTestKit.h"

using namespace engine;
using physics_test::PhysicsScene;
using physics_test::Recorder;
using V = std::vector<std::string>;

namespace {

class PhysicsContactsTest : public ::testing::Test, public PhysicsScene {};

TEST_F(PhysicsContactsTest, TriggersAndSolidsGetTheirOwnNotificationsOnBothSides) {
  // A trigger touching a solid body, and two solid bodies falling onto a static floor.
  GameObject* bullet = Body("bullet", {0, 0});
  Circle(bullet, 0.2f, true);
  Record(bullet);
  GameObject* enemy = Body("enemy", {0.3f, 0});
  Circle(enemy, 0.3f);
  Record(enemy);
  GameObject* floor = Static("floor", {0, -5});
  Box(floor, {20, 1});
  Record(floor);
  // The ball's lowest point is -4.2 - 0.25 = -4.45 and the floor's top is -5 + 0.5 = -4.5. It has
  // to fall 0.05 before it lands, which is why several steps are run.
  GameObject* ball = Body("ball", {0, -4.2f}, RigidbodyType2D::Dynamic, 1.0f);
  Circle(ball, 0.25f);
  Record(ball);

  Step(10);
  V got = Take();
  // Sorting keeps the check independent of the order in which pairs and sides are told.
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (V{"ball:C+floor", "bullet:T+enemy", "enemy:T+bullet", "floor:C+ball"}));

  // The collision is told from each side: the other collider, the bodies, a normal pushing the
  // receiver away from the other one.
  Recorder* ballRec = ball->GetComponent<Recorder>();
  // Stops the test here if nothing was recorded, because the next line indexes the vector.
  ASSERT_EQ(ballRec->collisions.size(), 1u);
  const Collision2D& c = ballRec->collisions[0];
  EXPECT_EQ(c.gameObject(), floor);
  // rigidbody belongs to the object that was hit, and the floor has none. otherRigidbody is the
  // receiver's own body, here the ball's.
  EXPECT_EQ(c.rigidbody, nullptr);
  EXPECT_EQ(c.otherRigidbody, ball->GetComponent<Rigidbody2D>());
  ASSERT_GE(c.contactCount, 1);
  EXPECT_NEAR(c.GetContact(0).normal.x, 0.0f, 1e-4f);
  EXPECT_NEAR(c.GetContact(0).normal.y, 1.0f, 1e-4f);
  EXPECT_NEAR(c.GetContact(0).point.y, -4.5f, 0.05f);
  EXPECT_GT(c.relativeVelocity.y, 0.0f);  // the floor comes up at the falling ball
  const Collision2D& f = floor->GetComponent<Recorder>()->collisions.at(0);
  EXPECT_EQ(f.gameObject(), ball);
  EXPECT_NEAR(f.GetContact(0).normal.y, -1.0f, 1e-4f);

  // Moving apart ends both contacts, once.
  bullet->transform().SetPosition({-3, 0, 0});
  // Leaves 2.75 + 4.5 = 7.25 units between ball and floor, so gravity cannot bring a new contact
  // within the steps that follow.
  ball->transform().SetPosition({0, 3, 0});
  Step();
  got = Take();
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (V{"ball:C-floor", "bullet:T-enemy", "enemy:T-bullet", "floor:C-ball"}));
  // An exit told again on a later step would show up here.
  Step(3);
  EXPECT_TRUE(Take().empty());
}

TEST_F(PhysicsContactsTest, HandlersRunAfterTheStepAndMayChangeTheWorld) {
  // Box2D forbids creating or destroying bodies inside its step; the handler here does both,
  // and re-parents, and sees the poses of the step it answers.
  GameObject* bullet = Body("bullet", {0, -1});
  Circle(bullet, 0.1f, true);
  // The circles touch when their centres are 0.1 + 0.5 = 0.6 apart. From y = -1 the bullet covers
  // those 0.4 units in 0.04 s at speed 10, so the hit is expected near y = -0.6.
  bullet->GetComponent<Rigidbody2D>()->SetVelocity({0, 10});
  GameObject* enemy = Body("enemy", {0, 0}, RigidbodyType2D::Kinematic);
  Circle(enemy, 0.5f);
  Recorder* rec = Record(bullet);
  // The enemy is destroyed by the handler, so its raw pointer must not be used afterwards. The Ref
  // can still be asked, and turns false once the object is gone.
  Ref<GameObject> enemyRef(enemy);
  GameObject* spawned = nullptr;
  float yAtHit = 0;
  rec->onTriggerEnter = [&](Collider2D& other) {
    yAtHit = bullet->transform().position().y;
    Destroy(other.gameObject());
    bullet->GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
    // With radius 0.5 at x = 2 the child stays clear of the stopped bullet at x = 0, so it adds no
    // second enter to the log.
    spawned = Body("child", {2, 0});
    Circle(spawned, 0.5f);
    spawned->transform().SetParent(&bullet->transform(), true);
    GameObject* later = Body("later", {5, 5});
    Destroy(later->GetComponent<Rigidbody2D>());
  };
  Step(5);
  EXPECT_EQ(Take(), (V{"bullet:T+enemy"}));
  EXPECT_GT(yAtHit, -0.7f);  // moved by the step before its contact was told
  ASSERT_NE(spawned, nullptr);
  EXPECT_EQ(spawned->GetComponent<CircleCollider2D>()->attachedRigidbody(), spawned->GetComponent<Rigidbody2D>());
  EXPECT_FALSE(static_cast<bool>(enemyRef));
  Step(3);
  EXPECT_TRUE(Take().empty());  // the destroyed enemy's exit is not told (its collider is gone)
}

// A bullet touching two enemies in one step hits one: whatever takes the bullet out of play
// (its object deactivated or destroyed, its collider disabled) skips its remaining contacts.
TEST_F(PhysicsContactsTest, ContactsOfWhatLeftPlayEarlierInTheDispatchAreSkipped) {
  enum class Removal { DeactivateBullet, DisableBulletCollider, DestroyBullet, DestroyBulletParent };
  for (Removal how : {Removal::DeactivateBullet, Removal::DisableBulletCollider, Removal::DestroyBullet,
                      Removal::DestroyBulletParent}) {
    SCOPED_TRACE(static_cast<int>(how));
    // Each removal gets its own scene, because the bullet is out of play after the one before.
    PhysicsScene s;
    GameObject* holder = s.engine.CreateObject("holder");
    GameObject* bullet = s.Body("bullet", {0, 0});
    bullet->transform().SetParent(&holder->transform());
    CircleCollider2D* bulletShape = s.Circle(bullet, 0.2f, true);
    for (const char* name : {"left", "right"}) {
      // Each enemy is 0.3 from the bullet, inside the 0.4 sum of the radii, so both contacts begin
      // in the same step. The enemies are 0.6 apart and do not touch each other.
      GameObject* enemy = s.Body(name, {name[0] == 'l' ? -0.3f : 0.3f, 0}, RigidbodyType2D::Kinematic);
      s.Circle(enemy, 0.2f);
      s.Record(enemy);
    }
    int hits = 0;
    // The handler counts before it removes the bullet, so a second call would make hits 2 whatever
    // the kind of removal.
    s.Record(bullet)->onTriggerEnter = [&](Collider2D&) {
      ++hits;
      switch (how) {
        case Removal::DeactivateBullet:
          bullet->SetActive(false);
          break;
        case Removal::DisableBulletCollider:
          bulletShape->SetEnabled(false);
          break;
        case Removal::DestroyBullet:
          Destroy(bullet);
          break;
        case Removal::DestroyBulletParent:
          Destroy(holder);
          break;
      }
    };
    s.Step();
    EXPECT_EQ(hits, 1);
    // Enters: the bullet's and one enemy's. The other enemy hears nothing at all (the hit one
    // may hear the bullet leave, and a bullet whose collider alone went may hear it too).
    V enters;
    // Exits are dropped, since whether the hit enemy hears one depends on the kind of removal.
    for (const std::string& e : s.Take())
      if (e.find("T+") != std::string::npos) enters.push_back(e);
    // "bullet" sorts before "left" and "right", so enters[0] is the bullet's line. If it is
    // "bullet:T+left", the name cut out after "T+" is "left" and the other line must be
    // "left:T+bullet". Which enemy is hit first is left open.
    std::sort(enters.begin(), enters.end());
    ASSERT_EQ(enters.size(), 2u);
    std::string enemy = enters[0].substr(enters[0].find("T+") + 2);
    EXPECT_TRUE(enemy == "left" || enemy == "right") << enters[0];
    EXPECT_EQ(enters[1], enemy + ":T+bullet");
  }
}

TEST_F(PhysicsContactsTest, AnEnemyDestroyedByOneBulletIsMissedByTheNextInTheSameStep) {
  GameObject* enemy = Body("enemy", {0, 0}, RigidbodyType2D::Kinematic);
  Circle(enemy, 0.3f);
  int hits = 0;
  for (const char* name : {"b1", "b2", "b3"}) {
    // All three bullets sit 0.1 from the enemy's centre, well within 0.3 + 0.1, so each of them
    // has a contact waiting when the first handler destroys the enemy.
    GameObject* bullet = Body(name, {0.1f, 0});
    Circle(bullet, 0.1f, true);
    Record(bullet)->onTriggerEnter = [&hits](Collider2D& other) {
      if (other.gameObject()->name() != "enemy") return;  // bullets touch each other too
      ++hits;
      Destroy(other.gameObject());
    };
  }
  Step();
  EXPECT_EQ(hits, 1);
  int enters = 0;
  // hits counts handler calls and this counts logged lines. Both must be 1, so the later bullets
  // neither run their handler nor log the enemy. Lines about other bullets are passed over.
  for (const std::string& e : Take()) enters += e.find("T+enemy") != std::string::npos ? 1 : 0;
  EXPECT_EQ(enters, 1);
}

TEST_F(PhysicsContactsTest, ColliderOnAChildReportsToItsObjectAndToTheBodysObject) {
  GameObject* enemy = Body("enemy", {0, 0});
  GameObject* shape = engine.CreateObject("shape");
  shape->transform().SetParent(&enemy->transform(), false);
  // Puts the collider at world (1, 0), on top of the zone, while the body's own object stays at
  // the origin. An enter heard by the enemy can therefore only come through the child's collider.
  shape->transform().SetLocalPosition({1, 0, 0});
  Circle(shape, 0.3f);
  Record(enemy);
  Record(shape);
  GameObject* zone = Static("zone", {1, 0});
  Box(zone, {0.2f, 0.2f}, true);
  Record(zone);
  Step();
  V got = Take();
  std::sort(got.begin(), got.end());
  // The receiving side is told twice, on the collider's object and on the body's object. The zone
  // hears once, and the other object it is given is the collider's, not the body's.
  EXPECT_EQ(got, (V{"enemy:T+zone", "shape:T+zone", "zone:T+shape"}));
  EXPECT_EQ(shape->GetComponent<CircleCollider2D>()->attachedRigidbody(), enemy->GetComponent<Rigidbody2D>());
}

TEST_F(PhysicsContactsTest, OnlyEnabledComponentsOnActiveObjectsHearOfContacts) {
  GameObject* a = Body("a", {0, 0});
  Circle(a, 0.5f, true);
  Recorder* on = Record(a);
  // Both recorders sit on the same object and would log the same text, so a line from the disabled
  // one would appear as a second "a:T+b".
  Recorder* off = Record(a);
  off->SetEnabled(false);
  GameObject* b = Static("b", {0.2f, 0});
  Circle(b, 0.5f);
  Step();
  EXPECT_EQ(Take(), (V{"a:T+b"}));
  (void)on;
}

TEST_F(PhysicsContactsTest, DeactivatingTakesAColliderOutOfContactsAndReactivatingPutsItBack) {
  GameObject* gem = Body("gem", {0, 0});
  Circle(gem, 0.3f);
  Record(gem);
  GameObject* player = Body("player", {0, 0.2f});
  // The player has no Recorder, so only the gem's side is logged below.
  CircleCollider2D* playerShape = Circle(player, 0.3f, true);
  Step();
  EXPECT_EQ(Take(), (V{"gem:T+player"}));
  gem->SetActive(false);  // outside the dispatch, between frames
  Step();
  EXPECT_TRUE(Take().empty());  // the inactive gem hears nothing, not even its exit
  // Neither object has moved, yet the overlap counts as a new contact and is told as an enter
  // again.
  gem->SetActive(true);
  Step();
  EXPECT_EQ(Take(), (V{"gem:T+player"}));
  // Here the other side leaves while the gem stays active, so the gem does hear the exit, unlike
  // when it was deactivated itself.
  playerShape->SetEnabled(false);
  Step();
  EXPECT_EQ(Take(), (V{"gem:T-player"}));
  playerShape->SetEnabled(true);
  Step();
  EXPECT_EQ(Take(), (V{"gem:T+player"}));
}

TEST_F(PhysicsContactsTest, TriggerFlagChangesAtRunTime) {
  GameObject* a = Body("a", {0, 0});
  CircleCollider2D* shape = Circle(a, 0.5f);
  Record(a);
  GameObject* wall = Static("wall", {0.6f, 0});
  // The wall's left face is at 0.6 - 0.2 = 0.4, so the circle of radius 0.5 overlaps it by 0.1
  // from the start.
  Box(wall, {0.4f, 4});
  Step();
  EXPECT_EQ(Take(), (V{"a:C+wall"}));
  shape->SetIsTrigger(true);
  Step();
  // Not sorted: the old collision must end before the trigger contact begins, both within one
  // step.
  EXPECT_EQ(Take(), (V{"a:C-wall", "a:T+wall"}));
}

// --- layers ---

class PhysicsLayersTest : public ::testing::Test, public PhysicsScene {
 protected:
  void SetUp() override {
    // Names are project-wide: these are the tests' own, so they never clash with the game's.
    LayerMask::SetLayerName(28, "PhysTestBullet");
    LayerMask::SetLayerName(29, "PhysTestEnemy");
    LayerMask::SetLayerName(30, "PhysTestGem");
  }
  // These must match the numbers given to SetLayerName in SetUp.
  static constexpr int kBullet = 28, kEnemy = 29, kGem = 30;
};

TEST_F(PhysicsLayersTest, NamesMapToLayersAndSingleBitMasks) {
  EXPECT_EQ(LayerMask::NameToLayer("PhysTestEnemy"), kEnemy);
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::LayerToName(kGem), "PhysTestGem");
  EXPECT_EQ(LayerMask::GetMask("PhysTestBullet", "PhysTestGem"), (1u << kBullet) | (1u << kGem));
  LogCapture logs;
  EXPECT_EQ(LayerMask::NameToLayer("NoSuchLayer"), -1);
  // An unknown name adds no bit to the mask. It is not shifted in as -1, and the names after it
  // still count.
  EXPECT_EQ(LayerMask::GetMask("NoSuchLayer", "PhysTestEnemy"), 1u << kEnemy);
  EXPECT_TRUE(logs.Contains(LogLevel::Warning, "NoSuchLayer"));
  // A mask has 32 bits, so layers run from 0 to 31 and 40 is refused.
  EXPECT_FALSE(LayerMask::SetLayerName(40, "Far"));
  EXPECT_FALSE(LayerMask::SetLayerName(27, "PhysTestEnemy"));  // a name names one layer
  EXPECT_EQ(LayerMask::NameToLayer("PhysTestEnemy"), kEnemy);
}

TEST_F(PhysicsLayersTest, TheMatrixFiltersPairsAndChangesTakeEffectOnLiveContacts) {
  GameObject* bullet = Body("bullet", {0, 0});
  bullet->SetLayer(kBullet);
  Circle(bullet, 0.3f, true);
  Record(bullet);
  GameObject* gem = Body("gem", {0.2f, 0});
  gem->SetLayer(kGem);
  Circle(gem, 0.3f);
  GameObject* enemy = Body("enemy", {-0.2f, 0});
  enemy->SetLayer(kEnemy);
  Circle(enemy, 0.3f);

  Physics2D::IgnoreLayerCollision(kBullet, kGem);
  // Asked with the layers swapped, because ignoring a pair holds in both directions.
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(kGem, kBullet));
  EXPECT_EQ(Physics2D::GetLayerCollisionMask(kBullet) & (1u << kGem), 0u);
  Step();
  EXPECT_EQ(Take(), (V{"bullet:T+enemy"}));

  // Changing the matrix, or an object's layer, applies to pairs already touching.
  Physics2D::IgnoreLayerCollision(kBullet, kEnemy, true);
  Physics2D::IgnoreLayerCollision(kBullet, kGem, false);
  Step();
  V got = Take();
  std::sort(got.begin(), got.end());
  // '+' comes before '-' in ASCII, so the gem's enter sorts ahead of the enemy's exit.
  EXPECT_EQ(got, (V{"bullet:T+gem", "bullet:T-enemy"}));
  // The bullet has ignored the enemy layer since the change above, so moving the gem there ends
  // its contact although the matrix stays the same.
  gem->SetLayer(kEnemy);
  Step();
  EXPECT_EQ(Take(), (V{"bullet:T-gem"}));
  // Clears every ignored pair of the bullet's layer at once. The gem is on the enemy layer by now,
  // so both objects come back as enters.
  world->SetLayerCollisionMask(kBullet, LayerMask::kEverything);
  Step();
  got = Take();
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (V{"bullet:T+enemy", "bullet:T+gem"}));
}

TEST_F(PhysicsLayersTest, SettingsDocumentSetsGravityLayersAndMatrixAndLogsBadMembers) {
  auto json = nlohmann::ordered_json::parse(R"({
    "gravity": [0, -4],
    "velocityIterations": 6,
    "layers": { "PhysTestBullet": 28, "PhysTestSpell": 31 },
    "ignoreCollisions": [["PhysTestBullet", "PhysTestSpell"], ["PhysTestBullet", "Nope"], 7]
  })");
  LogCapture logs;
  // The return value reports bad entries but does not undo the good ones, which the checks below
  // find applied.
  EXPECT_FALSE(world->ApplySettings(json));  // two bad entries
  EXPECT_EQ(world->gravity(), glm::vec2(0, -4));
  EXPECT_EQ(world->settings().velocityIterations, 6);
  EXPECT_EQ(LayerMask::NameToLayer("PhysTestSpell"), 31);
  // The name PhysTestSpell is declared by this same document, so its layers have to be in place
  // before its pairs are looked up.
  EXPECT_TRUE(world->GetIgnoreLayerCollision(kBullet, 31));
  EXPECT_FALSE(world->GetIgnoreLayerCollision(kBullet, kEnemy));
  EXPECT_TRUE(logs.Contains(LogLevel::Warning, "Nope"));
  EXPECT_TRUE(logs.Contains(LogLevel::Warning, "not a pair"));

  // Needed for the exact count below, which would otherwise include the warnings of the first
  // document.
  logs.Clear();
  auto bad = nlohmann::ordered_json::parse(R"({"gravity": "down", "positionIterations": 0, "bounceThreshold": -1})");
  EXPECT_FALSE(world->ApplySettings(bad));
  // A rejected member keeps the value it had: here -4 from the first document, not a default.
  EXPECT_EQ(world->gravity(), glm::vec2(0, -4));
  EXPECT_EQ(world->settings().positionIterations, 3);
  EXPECT_EQ(world->settings().bounceThreshold, 1.0f);
  // One warning for each of the three bad members, so the first does not stop the rest from being
  // read.
  EXPECT_EQ(logs.Count(LogLevel::Warning), 3);
  EXPECT_FALSE(world->ApplySettings(nlohmann::ordered_json::array()));
}

}  // namespace
