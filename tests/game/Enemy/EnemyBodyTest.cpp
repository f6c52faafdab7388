/*
 * Checks what an enemy looks like and how it moves, using real enemies spawned into
 * EnemyTestWorld. The body tests hit an enemy or change the theme and read back scales, plates,
 * colours and pictures. The movement tests step frames of 0.02 s and read the rigid body, whose
 * velocity the movement component drives through the appearance, pauses, fury and a throw by the
 * boss. Level and theme have to be set before the spawn, because the enemy takes its settings from
 * them at that point.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Enemy/EnemySkin.h"
#include "Enemy/PowerUpContainer.h"
#include "UI/Animations/Base/PingPongRotateAnimation.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "support/EnemyTestWorld.h"

namespace {

// Returns the colour of the first skin material that has a colour property. Null renderers are
// passed over, but a renderer that is present must have at least one material. Clear means no
// coloured material was found.
engine::Color SkinColor(EnemyController* e) {
  for (auto& r : e->skin->skinRenderers())
    if (r && r->materials()[0]->HasProperty(engine::Material::kColor)) return r->materials()[0]->color();
  return engine::Color::Clear();
}

TEST(EnemyBodyTest, SizeScalesTheBodyButNotTheNumber) {
  EnemyTestWorld w;
  w.StartLevel(1);
  struct Case {
    int size;
    float scale, canvasY;
  };
  for (Case c : std::vector<Case>{{1, 1.0f, 0.6f}, {2, 1.5f, 0.5f}, {3, 2.25f, 0.44f}, {4, 3.0f, 0.4f}}) {
    EnemyController* e = w.Spawn(10, c.size);
    EXPECT_FLOAT_EQ(e->transform().localScale().x, c.scale);
    // lossyScale multiplies the scales down the parent chain. For the product to stay 0.01 under a
    // body scale of 3.0, the scale below the body must be about 0.0033, so the canvas has to
    // counter each body size.
    engine::Transform& canvas = e->_canvasTransform->transform();
    EXPECT_FLOAT_EQ(canvas.localPosition().y, c.canvasY);
    // The number keeps one size on screen.
    EXPECT_NEAR(canvas.lossyScale().x, 0.01f, 1e-6) << c.size;
  }
}

TEST(EnemyBodyTest, ThePlateBehindTheNumberFollowsTheThemeStyle) {
  EnemyTestWorld w;
  w.StartLevel(1);
  // The first half of the test relies on the world starting with a dark theme.
  ASSERT_FALSE(w.theme->IsThemeStyleLight());
  EnemyController* onDark = w.Spawn(10, 1);
  EXPECT_TRUE(onDark->_whileValueBg->activeSelf());
  EXPECT_FALSE(onDark->_blackValueBg->activeSelf());
  // Changed before the second spawn, so the new enemy picks its plate for the light style.
  w.theme->SetThemeStyle(Theme::ThemeStyle::Light);
  EnemyController* onLight = w.Spawn(10, 1);
  EXPECT_FALSE(onLight->_whileValueBg->activeSelf());
  EXPECT_TRUE(onLight->_blackValueBg->activeSelf());
}

TEST(EnemyBodyTest, TheSkinChangesColourAlongTheRampWithEveryHit) {
  EnemyTestWorld w;
  w.StartLevel(1);
  // Five known colours replace the theme's own, so that fixed values can be expected at points
  // along the ramp.
  w.theme->SetEnemyColors({{1, 0, 0, 1}, {1, 0, 1, 1}, {1, 0.9215686f, 0.01568628f, 1}, {0, 0, 1, 1}, {0, 1, 0, 1}});
  EnemyController* e = w.Spawn(900, 2);
  engine::Color start = SkinColor(e);
  EXPECT_EQ(start, w.theme->GetEnemyColorForValue(900));
  std::vector<engine::Color> seen{start};
  for (int64_t v : {750, 500, 250, 100}) {
    // The hit is the distance to the target value: 150 to go from 900 to 750, then 250 to reach
    // 500.
    e->value->OnHit(static_cast<int>(e->value->currentValue() - v));
    seen.push_back(SkinColor(e));
    EXPECT_EQ(seen.back(), w.theme->GetEnemyColorForValue(static_cast<float>(v))) << v;
  }
  // Index 0 holds the colour at 900, so index 1 is the colour at 750 and index 3 the one at 250.
  // They match the second and fourth ramp colours.
  EXPECT_EQ(seen[1], engine::Color(1, 0, 1, 1));
  EXPECT_EQ(seen[3], engine::Color(0, 0, 1, 1));
  // Each enemy has its own material copies.
  EnemyController* other = w.Spawn(900, 2);
  // Had the material been shared, the hits on the first enemy would show here, or this spawn would
  // have reset the first one's colour.
  EXPECT_EQ(SkinColor(other), start);
  EXPECT_NE(SkinColor(e), start);
}

TEST(EnemyBodyTest, TheWobbleRestartsOnAWallHit) {
  EnemyTestWorld w;
  w.StartLevel(1);
  EnemyController* e = w.Spawn(10, 1);
  // Gives the wobble 0.6 s to run, so that a count of 0 afterwards speaks for a restart.
  w.Frames(30);
  e->ShakeCanvas();
  EXPECT_TRUE(e->rotateCanvasAnim->enabled());
  EXPECT_EQ(e->rotateCanvasAnim->count(), 0);
}

TEST(EnemyBodyTest, ACarrierStepsThroughItsPicturesAndSwells) {
  EnemyTestWorld w;
  w.StartLevel(3);
  EnemyController* carrier = w.manager->SpawnEnemy(40, 1, {0, 3, 0}, w.theme->powerUpContainerSkin());
  // The container is read only after a frame, which lets its components start.
  w.Frames(1);
  auto* box = carrier->gameObject()->GetComponentInChildren<PowerUpContainer>();
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(box->backgroundTextures.size(), 4u);
  EXPECT_FALSE(carrier->value->_canvas->activeSelf());
  EXPECT_EQ(box->backgroundIndex(), 0);
  // Four pictures over a value of 40 make steps of 10, so the thresholds are 30, 20 and 10.
  EXPECT_EQ(box->nextChangeBackgroundValue(), 30);
  EXPECT_FLOAT_EQ(carrier->transform().localScale().x, 1.0f);
  // Reads the third material afresh at each call, since the texture changes with the hits.
  auto picture = [&] { return box->backgroundRenderer->materials()[2]->mainTexture(); };
  EXPECT_EQ(picture(), box->backgroundTextures[0]);

  carrier->value->OnHit(11);  // 29
  EXPECT_EQ(box->backgroundIndex(), 1);
  EXPECT_EQ(picture(), box->backgroundTextures[1]);
  // Landing exactly on the threshold of 20 already changes the picture.
  carrier->value->OnHit(9);  // 20
  EXPECT_EQ(box->backgroundIndex(), 2);
  // The scales fit 1 + 2 x the share of value lost: half of 40 gone gives 2.0, all of it gives
  // 3.0.
  EXPECT_FLOAT_EQ(carrier->transform().localScale().x, 2.0f);
  // 15 is still above the next threshold of 10, so the picture stays.
  carrier->value->OnHit(5);  // 15
  EXPECT_EQ(box->backgroundIndex(), 2);

  EnemyController* second = w.manager->SpawnEnemy(40, 1, {0, 3, 0}, w.theme->powerUpContainerSkin());
  w.Frames(1);
  auto* box2 = second->gameObject()->GetComponentInChildren<PowerUpContainer>();
  // Leaves 5, which is below all three thresholds, yet the picture moves on by one.
  second->value->OnHit(35);  // one step per hit at most
  EXPECT_EQ(box2->backgroundIndex(), 1);
  second->value->OnHit(5);
  // Scale follows the value and not the picture, so it is at its full 3.0 here. The object can
  // still be read in the frame of its death.
  EXPECT_FLOAT_EQ(second->transform().localScale().x, 3.0f);
}

TEST(EnemyMovementTest, TheAppearanceEasesInFromTheLaunchSpeed) {
  EnemyTestWorld w;
  w.StartLevel(1);
  EnemyController* e = w.manager->SpawnEnemy(10, 4, {0, 3, 0}, w.theme->enemySkins()[0]);
  EnemyMovement& m = *e->movement;
  // Launch 0.5, appearance 3 s, level speed 0.8 for size 4 on level 1.
  EXPECT_FLOAT_EQ(m.speed(), 0.8f);
  // The run time starts part of the way in, by the ratio of launch to level speed: 3 x 0.5 / 0.8 =
  // 1.875 s.
  EXPECT_FLOAT_EQ(m.runTime(), 3.0f * 0.5f / 0.8f);
  // No frame has run yet, so the launch velocity must be set by the spawn itself.
  EXPECT_NEAR(glm::length(e->GetComponent<engine::Rigidbody2D>()->velocity()), 0.5f, 1e-5);

  EnemyController* f = w.manager->SpawnEnemy(10, 1, {0, 3, 0}, w.theme->enemySkins()[0]);
  EXPECT_FLOAT_EQ(f->movement->runTime(), 0.75f);  // level speed 2
  int frames = 0;
  // The limit of 1000 frames, 20 s, keeps the test from hanging if the appearance never finishes.
  while (!f->movement->IsAppearFinish() && frames < 1000) {
    w.Frames(1);
    ++frames;
  }
  // 2.25 s on the curve, then the frame after the run time passes 3 s.
  EXPECT_NEAR(frames * 0.02f, 2.27f, 0.05f);
  w.Frames(5);
  EXPECT_LE(glm::length(f->GetComponent<engine::Rigidbody2D>()->velocity()), 2.0f + 0.05f);
}

TEST(EnemyMovementTest, ThePauseStopsEnemiesAndTheyGoOnWithTheirVelocity) {
  EnemyTestWorld w;
  w.StartLevel(51);
  EnemyController* e = w.Spawn(10, 1);
  // Four seconds, longer than the 3 s appearance, so the pause meets an enemy in normal flight.
  w.Frames(200);
  auto* body = e->GetComponent<engine::Rigidbody2D>();
  w.session.enemyPaused = true;
  w.Frames(1);
  // Taken after the frame in which the movement notices the flag, since the enemy may still move
  // until then.
  glm::vec3 at = e->transform().position();
  EXPECT_TRUE(e->movement->IsSleeping());
  EXPECT_TRUE(body->isKinematic());
  w.Frames(50);
  EXPECT_EQ(e->transform().position(), at);
  w.session.enemyPaused = false;
  w.Frames(1);
  EXPECT_FALSE(e->movement->IsSleeping());
  EXPECT_FALSE(body->isKinematic());
  // A body that woke up without its stored velocity would fail here.
  EXPECT_GT(glm::length(body->velocity()), 0.5f);
}

TEST(EnemyMovementTest, AZeroMultiplierFreezesWithoutDividingByZero) {
  EnemyTestWorld w;
  w.StartLevel(51);
  EnemyController* e = w.Spawn(10, 1);
  w.Frames(100);
  e->movement->SetVelocityMultipler(0.0f);
  w.Frames(2);
  // A pause and resume makes the movement store and restore its velocity while the multiplier is
  // zero, the case where a division would give infinity or NaN.
  w.session.enemyPaused = true;
  w.Frames(1);
  w.session.enemyPaused = false;
  w.Frames(1);
  glm::vec2 v = e->GetComponent<engine::Rigidbody2D>()->velocity();
  EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
  EXPECT_LE(glm::length(v), 0.1f);
}

TEST(EnemyMovementTest, FuryMultipliesTheVelocityOnce) {
  EnemyTestWorld w;
  w.StartLevel(51);
  EnemyController* e = w.Spawn(10, 1);
  while (!e->movement->IsAppearFinish()) w.Frames(1);
  auto* body = e->GetComponent<engine::Rigidbody2D>();
  // Set only after the appearance is over, so that the easing cannot replace the known velocity.
  body->SetVelocity({1.0f, -1.0f});
  e->movement->StartFury();
  // The second call must change nothing; applied twice, the factor would be 1.69.
  e->movement->StartFury();
  EXPECT_NEAR(body->velocity().x, 1.3f, 1e-5);
  EXPECT_FLOAT_EQ(e->movement->GetVelocityMultipler(), 1.3f);
}

TEST(EnemyMovementTest, ABossChildIsThrownUpAgainstTheBossDirection) {
  EnemyTestWorld w;
  w.StartLevel(1);
  EnemyController* e = w.manager->SpawnEnemy(10, 1, {0, 3, 0}, w.theme->enemySkins()[0]);
  // The boss moves to the right here, so the child is expected to go left and up.
  e->movement->InitForBossLevel({1.0f, 0.0f, 0.0f}, false);
  glm::vec2 v = e->GetComponent<engine::Rigidbody2D>()->velocity();
  EXPECT_LT(v.x, 0.0f);
  EXPECT_GT(v.y, 0.0f);
  EXPECT_TRUE(e->movement->movingUp());
  // Both loops share this counter, so their limits of 500 and 2000 apply to the total. The checks
  // after each loop tell a finished phase from a limit that ran out.
  int frames = 0;
  while (e->movement->movingUp() && frames++ < 500) w.Frames(1);
  EXPECT_FALSE(e->movement->movingUp());
  while (!e->movement->IsAppearFinish() && frames++ < 2000) w.Frames(1);
  EXPECT_TRUE(e->movement->IsAppearFinish());
}

}  // namespace
