/*
 * Checks a bullet's flight, its hits and its return to the pool in a world with running physics.
 * Fire places a bullet with a power and an optional angle, Steps or Tick moves the world on, and
 * the tests then read the bullet, the enemies' values, the score and the hit effects. A used-up
 * bullet is switched off, not destroyed, so its pointer stays usable for the checks and Reset can
 * start it again.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "support/PlayerPhysicsWorld.h"

namespace {

using player_test::PhysicsWorld;

TEST(BulletTest, ABulletWithALaneSlidesThereInATenthOfASecond) {
  PhysicsWorld w;
  Bullet* straight = w.Fire(0.5f, 1.0f, 1);
  EXPECT_FALSE(straight->shifting());

  Bullet* b = w.Fire(0.0f, 1.0f, 1);
  // The bullet starts at x 0 and slides to the lane at x 0.3. The slide is linear, so 0.05 s of
  // the 0.1 s gives 0.15.
  b->Reset(0.0f, {0.3f, 1.0f, 0.0f}, 1, 0);
  EXPECT_TRUE(b->shifting());
  EXPECT_FLOAT_EQ(b->transform().position().x, 0.0f);
  w.engine.Tick(0.05f);
  EXPECT_NEAR(b->transform().position().x, 0.15f, 1e-5f);
  w.engine.Tick(0.05f);
  EXPECT_FLOAT_EQ(b->transform().position().x, 0.3f);
  EXPECT_FALSE(b->shifting());
  // Meanwhile it flies straight up at the bullet speed.
  EXPECT_NEAR(b->transform().position().y, 2.0f, 1e-3f);
  // Once the slide's time is over the result stays at the target and does not run on past it.
  EXPECT_FLOAT_EQ(Bullet::SlideX(1.0f, 2.0f, 7.0f), 2.0f);
}

TEST(BulletTest, AnAngledBulletLeansAndFliesAlongItsAngle) {
  PhysicsWorld w;
  Bullet* b = w.Fire(0.0f, 0.0f, 1, 20);
  glm::vec2 v = b->GetComponent<engine::Rigidbody2D>()->velocity();
  // At speed 10 and 20 degrees, x is 10 * sin 20 = 3.420 and y is 10 * cos 20 = 9.397. Positive
  // angles lean to the right, which is a negative turn about z.
  EXPECT_NEAR(v.x, 3.420f, 1e-3f);
  EXPECT_NEAR(v.y, 9.397f, 1e-3f);
  EXPECT_FLOAT_EQ(b->transform().localEulerAngles().z, -20.0f);
  EXPECT_FALSE(b->shifting());
  b->Reset(0.0f, {0.0f, 0.0f, 0.0f}, 1, 0);  // reused straight: the lean goes
  EXPECT_EQ(b->transform().localRotation(), glm::quat(1, 0, 0, 0));
}

TEST(BulletTest, ABulletOverlappingTwoEnemiesHitsOnlyOne) {
  PhysicsWorld w;
  EnemyController* a = w.Enemy("a", {0.0f, 2.0f}, 10);
  // At the same spot as the first enemy, so the bullet meets both together and has to settle for
  // one.
  EnemyController* b = w.Enemy("b", {0.0f, 2.0f}, 10);
  w.Steps(1);
  Bullet* bullet = w.Fire(0.0f, 1.0f, 3);
  w.Steps(10);
  const int64_t lost = a->value->valueLoss() + b->value->valueLoss();
  // The power of 3 is taken once; a hit on both would lose 6. Which enemy takes it is left open.
  EXPECT_EQ(lost, 3);
  EXPECT_FALSE(bullet->gameObject()->activeSelf());
  EXPECT_EQ(w.session.GetScore(), 3);
  EXPECT_EQ(w.hitEffects(), 1);
}

TEST(BulletTest, AnEnemyAtZeroStillTakesTheBulletAndShowsTheHit) {
  PhysicsWorld w;
  EnemyController* e = w.Enemy("spent", {0.0f, 2.0f}, 0);
  w.Steps(1);
  Bullet* bullet = w.Fire(0.0f, 1.0f, 5);
  w.Steps(10);
  EXPECT_FALSE(bullet->gameObject()->activeSelf());
  EXPECT_EQ(e->value->currentValue(), 0);
  // The score follows the value really lost, and an enemy at 0 has none to lose.
  EXPECT_EQ(w.session.GetScore(), 0);
  EXPECT_EQ(w.hitEffects(), 1);
}

TEST(BulletTest, PowerZeroBulletsAreUsedUpWithoutDamage) {
  PhysicsWorld w;
  EnemyController* e = w.Enemy("e", {0.0f, 2.0f}, 4);
  w.Steps(1);
  Bullet* bullet = w.Fire(0.0f, 1.0f, 0);
  w.Steps(10);
  EXPECT_FALSE(bullet->gameObject()->activeSelf());
  EXPECT_EQ(e->value->currentValue(), 4);
}

TEST(BulletTest, TheRecycleZoneTakesBulletsBackAndOtherLayersAreIgnored) {
  PhysicsWorld w;
  engine::GameObject* gem = w.engine.CreateObject("gem");
  gem->SetLayer(Layers::Gem());
  gem->transform().SetPosition({0.0f, 1.5f, 0.0f});
  gem->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
  gem->AddComponent<engine::CircleCollider2D>(0.3f);
  engine::GameObject* zone = w.engine.CreateObject("Recycle");
  zone->SetLayer(Layers::Recycle());
  zone->transform().SetPosition({0.0f, 4.0f, 0.0f});
  zone->AddComponent<engine::BoxCollider2D>(glm::vec2(20.0f, 1.0f));
  w.Steps(1);
  Bullet* bullet = w.Fire(0.0f, 0.0f, 1);
  w.Steps(10);  // 2 units up: through the gem, which it ignores
  EXPECT_TRUE(bullet->gameObject()->activeSelf());
  // The zone spans y 3.5 to 4.5. At 0.2 units a step the bullet would be at y 5 by now, so it has
  // met the zone on the way.
  w.Steps(15);
  EXPECT_FALSE(bullet->gameObject()->activeSelf());
  // The pool hands the returned bullet out again before making another.
  EXPECT_EQ(Bullet::GetBullet(), bullet->gameObject());
}

}  // namespace
