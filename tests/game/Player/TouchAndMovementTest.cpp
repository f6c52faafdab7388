/*
 * Injects touches, steps the engine frame by frame and checks how the touch handler, the player's
 * movement, the layer lookup, the player's health and the blinking respond. The two fixtures build
 * a fresh world for each test, add the player's components and run one frame before the test body
 * starts. A world position is turned into a screen point, injected as a touch, and shows up in the
 * handler or the player's position after a later frame. The layer, health and blink tests need no
 * touch, so they set up their own state.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Player/PlayerHealth.h"
#include "Player/PlayerMovement.h"
#include "Shared/Layers.h"
#include "Tools/ScreenTouchHandler.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Animator.h"
#include "support/PlayerTestWorld.h"

using engine::Input;

namespace {

class TouchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::GameObject* go = w.engine.CreateObject("Player");
    touch = go->AddComponent<ScreenTouchHandler>();
    w.Frame();
  }
  player_test::World w;
  ScreenTouchHandler* touch = nullptr;
};

TEST_F(TouchTest, TouchesLandOnThePlaneTenUnitsInFrontOfTheCamera) {
  Input::InjectTouchBegin(0, w.Screen(1.5f, 2.0f));
  w.Frame();
  ASSERT_TRUE(touch->isScreenTouched());
  glm::vec3 p = touch->GetWorldPosition();
  EXPECT_NEAR(p.x, 1.5f, 1e-4f);
  EXPECT_NEAR(p.y, 2.0f, 1e-4f);
  EXPECT_NEAR(p.z, 0.0f, 1e-4f);
}

TEST_F(TouchTest, ATouchThatBeginsOverTheUiDoesNotCountUntilItLeavesIt) {
  bool overUi = true;
  // The query holds overUi by reference, so flipping the local later in the test changes the
  // answer without installing a new query.
  Input::SetPointerOverUiQuery([&](int pointer) { return pointer == 0 && overUi; });
  Input::InjectTouchBegin(0, w.Screen(2.0f));
  w.Frames(3);
  EXPECT_FALSE(touch->isScreenTouched());
  // No touch has counted so far, so the point still has its zero start value and not the finger's
  // x of 2.
  EXPECT_EQ(touch->GetWorldPosition(), glm::vec3(0.0f));

  // Sliding off the button starts the touch there; sliding back over it changes nothing.
  overUi = false;
  Input::InjectTouchMove(0, w.Screen(-1.0f));
  w.Frame();
  EXPECT_TRUE(touch->isScreenTouched());
  EXPECT_NEAR(touch->GetWorldPosition().x, -1.0f, 1e-4f);
  overUi = true;
  Input::InjectTouchMove(0, w.Screen(-2.0f));
  w.Frame();
  EXPECT_TRUE(touch->isScreenTouched());
  EXPECT_NEAR(touch->GetWorldPosition().x, -2.0f, 1e-4f);
}

TEST_F(TouchTest, OnlyTheFirstFingerSetsThePointAndTheLastPointOutlivesTheTouch) {
  Input::InjectTouchBegin(0, w.Screen(1.0f));
  Input::InjectTouchBegin(1, w.Screen(-3.0f));
  w.Frame();
  // Finger 1 is down at -3 in the same frame; the point stays with finger 0 and is not averaged or
  // overwritten.
  EXPECT_NEAR(touch->GetWorldPosition().x, 1.0f, 1e-4f);
  Input::InjectTouchEnd(0);
  Input::InjectTouchEnd(1);
  w.Frames(2);  // the ended touches stay listed for one frame
  EXPECT_FALSE(touch->isScreenTouched());
  EXPECT_NEAR(touch->GetWorldPosition().x, 1.0f, 1e-4f);
}

TEST_F(TouchTest, ReEnablingStartsUntouchedAndTheUiTestRunsAgain) {
  Input::InjectTouchBegin(0, w.Screen(1.0f));
  w.Frame();
  ASSERT_TRUE(touch->isScreenTouched());
  touch->SetEnabled(false);
  // Disabling clears the touched state at once: no frame runs between the call and this check.
  EXPECT_FALSE(touch->isScreenTouched());
  Input::SetPointerOverUiQuery([](int) { return true; });
  touch->SetEnabled(true);
  // The finger was never lifted and had counted before. It stays uncounted now because enabling
  // drops the earlier verdict and asks the UI query afresh.
  w.Frames(2);
  EXPECT_FALSE(touch->isScreenTouched());
}

class MovementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    player = w.engine.CreateObject("Player");
    player->AddComponent<ScreenTouchHandler>();
    movement = player->AddComponent<PlayerMovement>();
    // The fire point sits 0.3 right of the player, as on a character facing right.
    firePoint = w.engine.CreateObject("FirePoint");
    firePoint->transform().SetParent(&player->transform(), false);
    // Movement lines up the fire point, not the player's centre, with the finger. With this 0.3
    // offset a finger at 1.3 brings the player to x = 1.0.
    firePoint->transform().SetLocalPosition({0.3f, 1.0f, 0.0f});
    movement->Setup(&firePoint->transform());
    w.Frame();
  }
  // Presses, waits, lifts, then runs two more frames so that the ended touch has left the input
  // list before the next call begins a touch with the same id 0.
  void Hold(float worldX, int frames) {
    Input::InjectTouchBegin(0, w.Screen(worldX));
    w.Frames(frames);
    Input::InjectTouchEnd(0);
    w.Frames(2);
  }
  float x() const { return player->transform().position().x; }

  player_test::World w;
  engine::GameObject* player = nullptr;
  engine::GameObject* firePoint = nullptr;
  PlayerMovement* movement = nullptr;
};

TEST_F(MovementTest, ResetPutsThePlayerAtItsStartFacingRight) {
  EXPECT_EQ(player->transform().position(), glm::vec3(0.0f, -0.15f, 0.0f));
  // 2 pixels of a screen standing for 8 world units.
  EXPECT_NEAR(movement->positionTolerance(), 2.0f * 8.0f / 1080.0f, 1e-6f);
}

TEST_F(MovementTest, TheXRangeHoldsHoweverFarTheFingerGoes) {
  struct Case {
    float finger;
    float expected;
  };
  // The first four goals lie beyond the range and are cut to 4 or -4: a finger at 4.5 asks for 4.5
  // - 0.3 = 4.2. The last lies inside it and is reached exactly, 1.3 - 0.3 = 1.0.
  for (Case c : {Case{4.5f, 4.0f}, Case{-4.5f, -4.0f}, Case{100.0f, 4.0f}, Case{-100.0f, -4.0f}, Case{1.3f, 1.0f}}) {
    // A finger far off screen lands off screen too: the plane has no edge.
    movement->Reset();
    // At 10 units per second the player has ample time to cover the 4 units from its start to
    // either edge, so the result is the resting place and not a point on the way.
    Hold(c.finger, 120);
    EXPECT_NEAR(x(), c.expected, 1e-4f) << "finger at " << c.finger;
    EXPECT_LE(std::fabs(x()), 4.0f);
  }
}

TEST_F(MovementTest, MovesAtMostItsSpeedPerFrame) {
  // The goal is about 3.7, so neither of the two 0.1 s steps arrives early and both show the full
  // speed.
  Input::InjectTouchBegin(0, w.Screen(4.0f));
  w.Frame(0.1f);
  EXPECT_NEAR(x(), 1.0f, 1e-4f);  // 10 units per second
  w.Frame(0.1f);
  EXPECT_NEAR(x(), 2.0f, 1e-4f);
}

TEST_F(MovementTest, AFingerInsideTheDeadZoneMovesNothingButTheFacingStillTurns) {
  // The fire point is at 0.3; a finger 1e-3 from it is inside the 0.015 dead zone.
  float tolerance = movement->positionTolerance();
  // Half the tolerance is about 0.0074, which puts the finger at roughly 0.3074, just right of the
  // fire point.
  Input::InjectTouchBegin(0, w.Screen(0.3f + tolerance * 0.5f));
  w.Frame();
  EXPECT_NEAR(x(), 0.0f, 1e-6f);
  EXPECT_TRUE(movement->shouldFaceToRight());

  // Left of the player (far from the fire point): the goal turns it left, a fifth of the way each frame.
  Input::InjectTouchMove(0, w.Screen(-0.9f));
  w.Frame(0.0f);  // no time: no step, but the turn goes on
  EXPECT_FALSE(movement->shouldFaceToRight());
  // The absolute dot product of two unit quaternions is 1 for equal rotations, whichever sign they
  // carry. A value below 1 against the identity means the turn has begun.
  float firstTurn = std::fabs(glm::dot(player->transform().rotation(), glm::quat(1, 0, 0, 0)));
  EXPECT_LT(firstTurn, 1.0f);
  // With a fifth of the rest covered per frame, about 0.8^31 or 0.1% of the half turn remains,
  // near 0.2 degrees, well within the 0.9999 limit.
  w.Frames(30, 0.0f);
  glm::quat left = engine::EulerToQuat({0.0f, 179.9f, 0.0f});
  EXPECT_GT(std::fabs(glm::dot(player->transform().rotation(), left)), 0.9999f);
}

TEST(LayersTest, LayerNumbersAndMasksComeFromTheLayerNames) {
  // Layer names are global state, so the test starts from an empty table and empties it again at
  // the end to keep its names out of other tests.
  engine::LayerMask::ResetLayerNames();
  Layers::Refresh();
  EXPECT_EQ(Layers::Enemy(), -1);
  // A missing layer has number -1 and must give an empty mask, since shifting by a negative count
  // is undefined.
  EXPECT_EQ(Layers::Masks::EnemyMask(), 0u);
  // A lookup before the names exist does not freeze the missing numbers.
  const char* names[] = {"Player", "Enemy", "Gem", "PowerUp", "Wall", "Laser", "Recycle", "Spell"};
  // The names take layers 8 to 15 in array order, so PowerUp is 11 and Spell is 15. No Refresh
  // follows: the lookups below must find the new names by themselves.
  for (int i = 0; i < 8; ++i) engine::LayerMask::SetLayerName(8 + i, names[i]);
  EXPECT_EQ(Layers::Player(), 8);
  EXPECT_EQ(Layers::Spell(), 15);
  EXPECT_EQ(Layers::Masks::ItemMask(), 1u << 11);
  EXPECT_TRUE(Layers::IsLayerInMask(Layers::Wall(), Layers::Masks::WallMask() | Layers::Masks::GemMask()));
  EXPECT_FALSE(Layers::IsLayerInMask(Layers::Laser(), Layers::Masks::WallMask()));
  // Even a full mask must not contain the missing layer -1.
  EXPECT_FALSE(Layers::IsLayerInMask(-1, 0xFFFFFFFFu));
  engine::LayerMask::ResetLayerNames();
  Layers::Refresh();
}

TEST(PlayerHealthTest, OneHitKillsOnceAndResetRevives) {
  engine::Engine engine;
  engine::GameObject* go = engine.CreateObject("Player");
  auto* animator = go->AddComponent<engine::Animator>();
  auto* health = go->AddComponent<PlayerHealth>();
  health->SetAnimator(animator);
  int died = 0;
  health->onDied.Add([&] { ++died; });
  health->Reset();
  health->HitEnemy();
  // The second hit lands on a dead player and must not raise onDied again.
  health->HitEnemy();
  EXPECT_EQ(died, 1);
  EXPECT_FALSE(health->alive());
  EXPECT_TRUE(animator->GetBool("Dead"));
  health->Reset();
  EXPECT_TRUE(health->alive());
  EXPECT_EQ(health->hp(), 1);
  EXPECT_FALSE(animator->GetBool("Dead"));
}

}  // namespace

#include "Shared/Blink.h"
#include "engine/render/ShapeRenderer.h"

namespace {

TEST(BlinkTest, FlipsEveryHalfPeriodAndShowsAgainWhenDisabled) {
  engine::Engine engine;
  engine::GameObject* go = engine.CreateObject("Pickup");
  auto* shape = go->AddComponent<engine::ShapeRenderer>(engine::Shape2D::Circle(0.5f));
  auto* blink = go->AddComponent<Blink>();
  // The component is off while its list is filled, so the shape is already known when blinking is
  // switched on.
  blink->SetEnabled(false);
  blink->_renderers.push_back(shape);
  blink->SetEnabled(true);
  EXPECT_TRUE(shape->enabled());
  engine.Tick(0.15f);
  EXPECT_TRUE(shape->enabled());
  engine.Tick(0.1f);  // 0.25 s > 0.2 s
  EXPECT_FALSE(shape->enabled());
  // Each further tick of 0.25 s passes the 0.2 s half period again and flips the shape once.
  engine.Tick(0.25f);
  EXPECT_TRUE(shape->enabled());
  engine.Tick(0.25f);
  EXPECT_FALSE(shape->enabled());
  // The shape is hidden at this moment, so switching off has to show it; otherwise it would stay
  // invisible with nothing left to flip it back.
  blink->SetEnabled(false);
  EXPECT_TRUE(shape->enabled());
}

}  // namespace
