/*
 * Checks how an animator turns its parameters into the name of a pose, and how a sprite renderer
 * picks its sprite by that name. Rules are tried in the order they were added, and the first that
 * holds gives the pose. Bool and integer rules follow their parameter at once, while a trigger has
 * to be consumed by the animator's update in engine.Tick, which then holds its pose for a set
 * time.
 */
#include <gtest/gtest.h>

#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "support/RenderTestWorld.h"

using namespace engine;

namespace {
class AnimatorTest : public rendertest::RenderWorld {};
}  // namespace

TEST_F(AnimatorTest, ParametersByNameOrHash) {
  Animator* a = engine.CreateObject("a")->AddComponent<Animator>();
  const int wait = Animator::StringToHash("Wait");
  EXPECT_EQ(wait, Animator::StringToHash("Wait"));
  EXPECT_NE(wait, Animator::StringToHash("Dead"));
  EXPECT_FALSE(a->GetBool("Wait"));  // unset parameters read as false / 0
  EXPECT_EQ(a->GetInteger("state"), 0);
  a->SetBool(wait, true);
  EXPECT_TRUE(a->GetBool("Wait"));
  a->SetBool("Wait", false);
  EXPECT_FALSE(a->GetBool(wait));
  a->SetInteger("state", 3);
  EXPECT_EQ(a->GetInteger(Animator::StringToHash("state")), 3);
  a->SetFloat("speed", 1.5f);
  EXPECT_FLOAT_EQ(a->GetFloat("speed"), 1.5f);

  a->SetTrigger("Fire");
  EXPECT_TRUE(a->GetTrigger("Fire"));
  // Consuming reads and clears in one go, so the second call finds nothing.
  EXPECT_TRUE(a->ConsumeTrigger("Fire"));
  EXPECT_FALSE(a->ConsumeTrigger("Fire"));
  a->SetTrigger("Fire");
  a->ResetTrigger("Fire");
  EXPECT_FALSE(a->GetTrigger("Fire"));
}

TEST_F(AnimatorTest, PoseRulesInOrderWithTriggersHeldForAWhile) {
  Animator* a = engine.CreateObject("character")->AddComponent<Animator>();
  a->AddBoolPose("dead", "Dead");
  a->AddTriggerPose("shoot", "Fire", 0.1f);
  a->AddBoolPose("idle", "Wait");
  a->AddIntegerPose("attack2", "state", 2);
  EXPECT_EQ(a->currentPose(), "");
  a->SetBool("Wait", true);
  // No Tick in between: a bool rule is evaluated when the pose is asked for.
  EXPECT_EQ(a->currentPose(), "idle");
  a->SetTrigger("Fire");
  engine.Tick(0.05f);  // the animator consumes the trigger in its update
  EXPECT_FALSE(a->GetTrigger("Fire"));
  EXPECT_EQ(a->currentPose(), "shoot");
  engine.Tick(0.03f);
  EXPECT_EQ(a->currentPose(), "shoot");
  // The hold is 0.1 s. The check before came 0.03 s after the consuming tick, or 0.08 s with that
  // tick included, and this one comes at 0.13 or 0.18 s, so the result is the same either way of
  // counting.
  engine.Tick(0.1f);
  EXPECT_EQ(a->currentPose(), "idle");
  a->SetBool("Dead", true);
  a->SetTrigger("Fire");
  engine.Tick(0.01f);
  EXPECT_EQ(a->currentPose(), "dead");  // the first rule wins
  a->SetBool("Dead", false);
  a->SetBool("Wait", false);
  a->SetInteger("state", 2);
  // Longer than the hold of the second "Fire", whose rule stands before this one and would
  // otherwise still win.
  engine.Tick(0.2f);
  EXPECT_EQ(a->currentPose(), "attack2");
}

TEST_F(AnimatorTest, FoundInTheHierarchyAndReadByPoseSprites) {
  GameObject* root = engine.CreateObject("player");
  GameObject* body = engine.CreateObject("body");
  body->transform().SetParent(&root->transform());
  GameObject* art = engine.CreateObject("art");
  art->transform().SetParent(&body->transform());
  EXPECT_EQ(Animator::FindInHierarchy(*root), nullptr);
  // Sits between root and art, so it is found downwards from the root and used by the renderer on
  // the child below it.
  Animator* a = body->AddComponent<Animator>();
  EXPECT_EQ(Animator::FindInHierarchy(*root), a);
  a->AddBoolPose("dead", "Dead");

  auto standing = std::make_shared<Sprite>();
  standing->parts.push_back({Shape2D::Circle(0.5f), Color::White()});
  auto fallen = std::make_shared<Sprite>();
  fallen->parts.push_back({Shape2D::RoundedRect({1, 0.3f}, 0.1f), Color::White()});
  auto* r = art->AddComponent<SpriteRenderer>(standing);
  r->SetPoseSprite("dead", fallen);
  EXPECT_EQ(Frame()[0].kind, HeadlessGraphics::Kind::Circle);
  a->SetBool("Dead", true);
  EXPECT_EQ(r->CurrentSprite(), fallen);
  // A rounded rectangle reaches the graphics as a polygon, so the kind of the first call tells
  // which sprite was drawn.
  EXPECT_EQ(Frame()[0].kind, HeadlessGraphics::Kind::Polygon);
}
