/*
 * Follows an enemy from a hit to its death and what comes after it. A hit lowers the value, adds
 * score and raises events; at zero the manager splits a larger enemy, counts a smallest one as a
 * kill and may end the level. Much of this happens inside the OnHit call, so many checks follow it
 * directly, while destroyed objects disappear only after the next frame. The event for reaching
 * zero is static and shared by all enemies, so its listeners are removed again when a test is done
 * with them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Enemy/EnemyDieVFX.h"
#include "Enemy/EnemySkin.h"
#include "Tools/StringExtensions.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/EnemyTestWorld.h"

namespace {

// Records the events of one value, plus the zero event of every enemy, because that one is static.
// The destructor removes only the static listener. The other one stays on the value and points at
// this recorder, so the value must not be hit once the recorder is gone.
struct HitRecorder {
  explicit HitRecorder(EnemyValue& v) {
    v.onValueChanged.Add([this](int64_t x) { changes.push_back(x); });
    zeroId = EnemyValue::onValueHitZero.Add([this](engine::GameObject*) { ++zeros; });
  }
  ~HitRecorder() { EnemyValue::onValueHitZero.Remove(zeroId); }
  std::vector<int64_t> changes;
  int zeros = 0;
  engine::ListenerId zeroId;
};

TEST(EnemyValueTest, AHitTakesDamageAddsScoreAndAnnounces) {
  EnemyTestWorld w;
  w.StartLevel(1);
  EnemyController* e = w.Spawn(5, 1);
  EnemyValue& v = *e->value;
  HitRecorder rec(v);
  v.OnHit(3);
  EXPECT_EQ(v.currentValue(), 2);
  EXPECT_EQ(w.session.GetScore(), 3);
  // The event carries the value that remains, not the damage.
  EXPECT_EQ(rec.changes, std::vector<int64_t>{2});
  EXPECT_EQ(rec.zeros, 0);
  EXPECT_EQ(v.valueLoss(), 3);

  EnemyController* f = w.Spawn(5, 1);
  HitRecorder rec2(*f->value);
  // Only the 5 points the enemy still has count as score, so the total goes from 3 to 8 and not to
  // 10.
  f->value->OnHit(7);
  f->value->OnHit(7);  // the same frame: ignored
  EXPECT_EQ(f->value->currentValue(), 0);
  EXPECT_EQ(w.session.GetScore(), 8);
  // One change and one zero event show that the second hit was dropped before it could announce
  // anything.
  EXPECT_EQ(rec2.changes, std::vector<int64_t>{0});
  EXPECT_EQ(rec2.zeros, 1);
}

TEST(EnemyValueTest, TheNumberShowsTheBriefFormAndThePlatesFitIt) {
  EnemyTestWorld w;
  w.StartLevel(1);
  EnemyController* e = w.Spawn(1500, 1);
  engine::Text* label = e->value->_valueText.Get();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "1.50k");
  // The expected width is measured with the label's own font settings, so the test does not depend
  // on a particular font. The plates add 50 to it.
  int width = StringExtensions::CalculateTextLength("1.50k", *label->font(), label->fontSize(), label->fontStyle());
  EXPECT_FLOAT_EQ(e->value->_blackValueBgTrans->sizeDelta().x, 50.0f + static_cast<float>(width));
  EXPECT_FLOAT_EQ(e->value->_whileValueBgTrans->sizeDelta().x, 50.0f + static_cast<float>(width));
  e->value->OnHit(1495);
  EXPECT_EQ(label->text(), "5");
}

TEST(EnemyValueTest, AFlashRunsHalfASecondAndAHitRestartsIt) {
  EnemyTestWorld w;
  w.StartLevel(1);
  EnemyController* e = w.Spawn(50, 1);
  e->value->OnHit(1);
  w.Frames(20);  // 0.4 s
  EXPECT_TRUE(e->value->flashing());
  e->value->OnHit(1);
  // 0.8 s after the first hit but only 0.4 s after the second. Without the restart the flash would
  // have ended at 0.5 s.
  w.Frames(20);
  EXPECT_TRUE(e->value->flashing());
  // Brings the time since the second hit to 26 frames, or 0.52 s, just past the end.
  w.Frames(6);
  EXPECT_FALSE(e->value->flashing());
  // The label must come to rest on its first colour, not on a blend from the middle of the flash.
  EXPECT_EQ(e->value->_valueText->color(), e->value->_color1);
}

TEST(EnemyDeathTest, SplitChildrenKeepToTheWallsWhateverTheSpawnLine) {
  EnemyTestWorld w;
  // A spawn line much narrower than the walls shows that the children are held at -2 and 2, not at
  // minX and maxX.
  w.manager->minX = -1.0f;
  w.manager->maxX = 1.0f;
  w.StartLevel(1);
  for (float spawnX : {1.8f, -1.9f, 0.8f}) {
    SCOPED_TRACE(spawnX);
    EnemyController* parent = w.Spawn(8, 2, {spawnX, 3.0f, 0.0f});
    // Read back from the parent, so the expectation follows where it really stands.
    float x = parent->transform().position().x;
    parent->value->OnHit(100);
    auto alive = w.Alive();
    ASSERT_EQ(alive.size(), 2u);
    // The left child comes first in the list. A parent at 1.8 gives 1.3 and 2.0, the second cut
    // from 2.3; one at -1.9 gives -2.0 and -1.4.
    EXPECT_FLOAT_EQ(alive[0]->transform().position().x, std::max(x - 0.5f, -2.0f));
    EXPECT_FLOAT_EQ(alive[1]->transform().position().x, std::min(x + 0.5f, 2.0f));
    // Clears this round's children so that the next round again finds exactly two. The frame lets
    // their objects go.
    w.manager->CleanUp();
    w.Frames(1);
  }
}

TEST(EnemyDeathTest, ASizeThreeEnemySplitsIntoTwoHalfValueChildrenWithinTheBounds) {
  EnemyTestWorld w;
  w.StartLevel(1);
  EnemyController* parent = w.Spawn(9, 3, {1.8f, 3.0f, 0.0f});
  // The reference turns null once the object is destroyed, so the parent's end can be checked
  // without touching a dead pointer.
  engine::Ref<engine::GameObject> parentObject(parent->gameObject());
  float x = parent->transform().position().x;
  parent->value->OnHit(100);
  auto alive = w.Alive();
  ASSERT_EQ(alive.size(), 2u);
  std::vector<float> xs;
  for (EnemyController* c : alive) {
    EXPECT_EQ(c->size, 2);
    // Half of 9 is cut to 4; the odd point is lost.
    EXPECT_EQ(c->value->originalValue, 4);
    EXPECT_TRUE(c->isNormal);
    // The size-2 slots run from 130 down to 112 in z.
    EXPECT_GE(c->transform().position().z, 112.0f);  // a size-2 slot
    EXPECT_LE(c->transform().position().z, 130.0f);
    xs.push_back(c->transform().position().x);
  }
  EXPECT_FLOAT_EQ(xs[0], x - 0.5f);
  EXPECT_FLOAT_EQ(xs[1], 2.0f);  // kept within the bounds
  // A split is no kill: only enemies of size 1 add to this count.
  EXPECT_EQ(w.level.smallEnemiesKilledCount(), 0);
  w.Frames(1);
  EXPECT_FALSE(parentObject);
  // Children of a parent at rest fly down at 0.5; split children of a value-1 parent are worth 1.
  EnemyController* one = w.Spawn(1, 2, {0, 3, 0});
  one->value->OnHit(1);
  // The size-2 children from the first part are still alive, so the new ones are picked out by
  // size. Half of 1 would be 0, which is raised to 1.
  for (EnemyController* c : w.Alive())
    if (c->size == 1) {
      EXPECT_EQ(c->value->originalValue, 1);
    }
}

TEST(EnemyDeathTest, SplitChildrenFlyUpAtTheParentsSpeed) {
  EnemyTestWorld w;
  w.StartLevel(1);
  EnemyController* parent = w.Spawn(9, 2, {0.0f, 3.0f, 0.0f});
  auto* body = parent->GetComponent<engine::Rigidbody2D>();
  // Gives the parent a known downward speed just before its death, so that the children's speed
  // can be traced to it.
  body->SetVelocity({0.0f, -1.6f});
  parent->value->OnHit(9);
  for (EnemyController* c : w.Alive()) {
    glm::vec2 v = c->GetComponent<engine::Rigidbody2D>()->velocity();
    EXPECT_GT(v.y, 0.0f);
    EXPECT_NEAR(glm::length(v), 1.6f, 1e-4);
    // The start speed keeps its sign. In CalcVelocity a positive speed points down, so a negative
    // one sends the children up.
    EXPECT_FLOAT_EQ(c->movement->startSpeed(), -1.6f);
  }
}

TEST(EnemyDeathTest, ASizeThreeEnemyYieldsExactlyFourKills) {
  EnemyTestWorld w;
  w.StartLevel(1);
  int64_t killedBefore = PlayData::instance()->enemyKilledTotal;
  int zeros = 0;
  auto id = EnemyValue::onValueHitZero.Add([&](engine::GameObject*) { ++zeros; });
  w.Spawn(16, 3);
  // Each round kills one generation, so three rounds should do. The guard ends the loop if enemies
  // never run out.
  for (int guard = 0; guard < 20 && !w.Alive().empty(); ++guard) {
    w.Frames(1);  // children start before they are hit
    for (EnemyController* e : w.Alive()) e->value->OnHit(1000);
  }
  // The listener refers to a local counter and must not outlive this test.
  EnemyValue::onValueHitZero.Remove(id);
  EXPECT_EQ(w.level.smallEnemiesKilledCount(), 4);
  EXPECT_EQ(PlayData::instance()->enemyKilledTotal, killedBefore + 4);
  // One parent, two of size 2 and four of size 1 reach zero, but only the last four are kills.
  EXPECT_EQ(zeros, 1 + 2 + 4);
}

TEST(EnemyDeathTest, TheLastNormalUnitEndsTheLevelAndClearsTheField) {
  EnemyTestWorld w;
  w.StartLevel(1);
  // One short of the quota, so that the next kill fills it.
  w.level.SetSmallEnemiesKilledCount(w.level.smallEnemiesNeededCount - 1);
  EnemyController* last = w.Spawn(3, 1);
  EnemyController* carrier = w.manager->SpawnEnemy(6, 1, {1, 3, 0}, w.theme->powerUpContainerSkin());
  // As a non-normal enemy the carrier must not hold the level open, yet it has to be cleared with
  // the rest.
  carrier->isNormal = false;
  engine::Ref<engine::GameObject> carrierObject(carrier->gameObject());
  w.Frames(1);
  int kills = 0;
  w.manager->onAllEnemiesKilled.Add([&] {
    // Raised inside the hit, after the count.
    kills = w.level.smallEnemiesKilledCount();
  });
  last->value->OnHit(3);
  EXPECT_EQ(w.allKilled, 1);
  EXPECT_EQ(kills, w.level.smallEnemiesNeededCount);
  EXPECT_TRUE(w.Alive().empty());
  w.Frames(1);
  // The list is empty at once, but the carrier's object is only gone after a frame.
  EXPECT_FALSE(carrierObject);
}

TEST(EnemyDeathTest, AKillWhileANormalEnemyIsLeftDoesNotEndTheLevel) {
  EnemyTestWorld w;
  w.StartLevel(1);
  // The next kill fills the quota, so the second normal enemy is the only thing that keeps the
  // level open.
  w.level.SetSmallEnemiesKilledCount(w.level.smallEnemiesNeededCount - 1);
  EnemyController* a = w.Spawn(3, 1);
  w.Spawn(3, 1);
  a->value->OnHit(3);
  EXPECT_EQ(w.allKilled, 0);
  EXPECT_EQ(w.Alive().size(), 1u);
}

TEST(EnemyDeathTest, ADeathAfterTheCleanUpIsLoggedAndChangesNothing) {
  EnemyTestWorld w;
  w.StartLevel(1);
  EnemyController* e = w.Spawn(3, 1);
  // Takes the enemy out of the list. Its object lasts until the next frame, so it can still be hit
  // below.
  w.manager->CleanUp();
  engine::LogCapture log;
  e->value->OnHit(3);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Enemy not found in alive enemy list! "));
  EXPECT_EQ(w.level.smallEnemiesKilledCount(), 0);
}

TEST(EnemyDeathTest, ADeathShowsAPooledDeathEffectThatReturnsAfterItsLifetime) {
  EnemyTestWorld w;
  w.StartLevel(1);
  EnemyController* e = w.Spawn(3, 1, {1.0f, 2.0f, 0.0f});
  // Kept before the hit, since the effect has to appear where the enemy died.
  glm::vec3 at = e->transform().position();
  e->value->OnHit(3);
  SimpleObjectPool* pool = EnemyDieVFX::Pool();
  ASSERT_NE(pool, nullptr);
  ASSERT_EQ(pool->items().size(), 1u);
  engine::GameObject* effect = pool->items()[0].Get();
  EXPECT_TRUE(effect->activeSelf());
  EXPECT_EQ(effect->transform().position(), at);
  // Turns the lifetime into frames of 0.02 s. The cast rounds down, so two more frames make sure
  // the end is passed.
  w.Frames(static_cast<int>(w.look.die.lifeTime / 0.02f) + 2);
  // The effect is switched off but not destroyed, so the pool can hand it out again.
  EXPECT_FALSE(effect->activeSelf());
}

}  // namespace
