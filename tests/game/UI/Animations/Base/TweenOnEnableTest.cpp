/*
 * Runs the animations that start when their object is enabled and checks what disabling does to
 * them. The tween components record their starting value, play towards "to", and on disabling
 * either remove themselves or stay ready for another run. PingPongRotateAnimation instead repeats
 * a series of swings, a return and a pause. Time advances through the test world in fixed frames,
 * so durations below translate into frame counts: 64 frames are one second.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UI/Animations/Base/PingPongRotateAnimation.h"
#include "UI/Animations/Base/TweenAnchorPositionAnimation.h"
#include "UI/Animations/Base/TweenCanvasGroupAlphaAnimation.h"
#include "UI/Animations/Base/TweenColorAnimation.h"
#include "UI/Animations/Base/TweenLocalEulerAnglesAnimation.h"
#include "UI/Animations/Base/TweenLocalScaleAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/LevelTestWorld.h"

namespace {

// Frames of 1/64 s, exact in binary, so tween ends land on frame boundaries.
constexpr float kDt = 1.0f / 64.0f;

// Deactivates the object before adding the component, so that the caller can set target, duration
// and loop count before the animation starts. The object is handed back through go, and activating
// it is what begins the run.
template <typename T>
T* AddInactive(LevelTestWorld& w, engine::GameObject*& go) {
  go = w.engine.CreateObject("animated");
  go->SetActive(false);
  return go->AddComponent<T>();
}

TEST(TweenOnEnableTest, AFiniteAnimationPlaysUntilItsFirstDisablingThenRemovesItself) {
  LevelTestWorld w;
  engine::GameObject* go = nullptr;
  auto* anim = AddInactive<TweenLocalScaleAnimation>(w, go);
  anim->to = glm::vec3(2.0f);
  anim->duration = 0.5f;
  anim->loop = 2;
  int starts = 0, completes = 0;
  anim->onStartEvent.Add([&] { ++starts; });
  anim->onCompleteEvent.Add([&] { ++completes; });
  go->SetActive(true);
  EXPECT_EQ(starts, 1);
  // Two iterations of 0.5 s take 64 frames. At frame 40 the second is under way, and at frame 80
  // both are over, so completion is reported once for the whole run and not per iteration.
  w.Frames(40, kDt);  // past the first iteration
  EXPECT_EQ(completes, 0);
  w.Frames(40, kDt);
  EXPECT_EQ(completes, 1);
  EXPECT_NEAR(go->transform().localScale().x, 2.0f, 1e-4);

  go->SetActive(false);
  // The removal is carried out in a frame, not inside SetActive. After it, anim no longer points
  // to a live component.
  w.Frames(1, kDt);
  EXPECT_EQ(go->GetComponent<TweenLocalScaleAnimation>(), nullptr);
  go->SetActive(true);
  w.Frames(40, kDt);
  EXPECT_EQ(starts, 1);
}

TEST(TweenOnEnableTest, AnEndlessAnimationRestartsFromTheRecordedValueAndStays) {
  LevelTestWorld w;
  engine::GameObject* go = nullptr;
  auto* anim = AddInactive<TweenLocalScaleAnimation>(w, go);
  anim->to = glm::vec3(3.0f);
  anim->duration = 1.0f;
  anim->loop = -1;
  go->SetActive(true);
  w.Frames(32, kDt);
  float mid = go->transform().localScale().x;
  // Half of the 1 s run from 1 to 3. A linear course would be at 2, so the bound leaves room for
  // easing.
  EXPECT_GT(mid, 1.5f);
  go->SetActive(false);
  w.Frames(5, kDt);
  EXPECT_FLOAT_EQ(go->transform().localScale().x, mid);  // stopped where it was
  ASSERT_NE(go->GetComponent<TweenLocalScaleAnimation>(), nullptr);
  go->SetActive(true);
  // Checked without a frame in between: enabling itself puts the recorded scale back, so a new run
  // does not start from where the last one stopped.
  EXPECT_FLOAT_EQ(go->transform().localScale().x, 1.0f);
  // 200 frames are more than three iterations, after which a finite tween would be over.
  w.Frames(200, kDt);
  EXPECT_TRUE(anim->tween().IsActive());
}

TEST(TweenOnEnableTest, DisablingDuringTheDelayChangesNothingButTheReset) {
  LevelTestWorld w;
  engine::GameObject* go = nullptr;
  auto* anim = AddInactive<TweenLocalEulerAnglesAnimation>(w, go);
  anim->to = glm::vec3(0, 0, 90);
  anim->duration = 0.25f;
  anim->delay = 1.0f;
  anim->isAutoDestroy = false;
  int completes = 0;
  anim->onCompleteEvent.Add([&] { ++completes; });
  go->SetActive(true);
  w.Frames(32, kDt);
  go->SetActive(false);
  // The object was disabled 0.5 s into a 1 s delay. Delay and duration together last 80 frames, so
  // a tween that had kept running would complete within these 100.
  w.Frames(100, kDt);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(go->transform().localEulerAngles(), glm::vec3(0.0f));
  // Enabled again (no auto-destroy) it runs to the end and lands exactly on the target.
  go->SetActive(true);
  w.Frames(100, kDt);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(go->transform().localEulerAngles(), glm::vec3(0, 0, 90));
}

TEST(TweenOnEnableTest, AnchorAlphaAndColourMembers) {
  LevelTestWorld w;
  engine::GameObject* a = nullptr;
  auto* move = AddInactive<TweenAnchorPositionAnimation>(w, a);
  // Set before activation, because that is when the starting value is recorded; originalValue() is
  // compared with this 10 at the end.
  engine::RectTransform::Require(a)->SetAnchoredPosition({10, 20});
  move->to = glm::vec3(110, 20, 0);
  move->duration = 0.5f;
  engine::GameObject* b = nullptr;
  auto* fade = AddInactive<TweenCanvasGroupAlphaAnimation>(w, b);
  fade->to = 0.0f;
  fade->duration = 0.5f;
  engine::GameObject* c = nullptr;
  auto* tint = AddInactive<TweenColorAnimation>(w, c);
  auto* image = c->AddComponent<engine::Image>();
  image->SetColor(engine::Color(1, 1, 1, 1));
  tint->to = engine::Color(1, 0, 0, 1);
  tint->duration = 0.5f;
  for (auto* go : {a, b, c}) go->SetActive(true);
  w.Frames(40, kDt);
  EXPECT_NEAR(engine::RectTransform::Of(a)->anchoredPosition().x, 110.0f, 1e-3);
  // The test adds no CanvasGroup itself, so the animation has to provide one.
  EXPECT_NEAR(b->GetComponent<engine::CanvasGroup>()->alpha(), 0.0f, 1e-4);
  EXPECT_NEAR(image->color().g, 0.0f, 1e-4);
  EXPECT_FLOAT_EQ(move->originalValue().x, 10.0f);
}

struct Wobble {
  // The animation gets its rectangle while the object is inactive, so the field is filled before
  // the first enabling uses it.
  explicit Wobble(LevelTestWorld& w) {
    go = w.engine.CreateObject("label");
    go->SetActive(false);
    rect = engine::RectTransform::Require(go);
    anim = go->AddComponent<PingPongRotateAnimation>();
    anim->_rectTrans = rect;
    go->SetActive(true);
  }
  float Z() const {
    float z = go->transform().localEulerAngles().z;
    // Angles are reported from 0 to 360, so a lean of -5 reads as 355; 355 - 360 restores the
    // sign.
    return z > 180.0f ? z - 360.0f : z;
  }
  engine::GameObject* go;
  engine::RectTransform* rect;
  PingPongRotateAnimation* anim;
};

TEST(PingPongRotateAnimationTest, TenSwingsAReturnAndAPause) {
  LevelTestWorld w;
  Wobble wob(w);
  // Swings of 0.1 s; sample near the end of the first: leaning to -5.
  w.Frames(6, kDt);
  EXPECT_LT(wob.Z(), -2.0f);
  w.Frames(7, kDt);
  // Frame 13 is at about 0.2 s, the end of the second swing, so the label leans to the other side.
  EXPECT_GT(wob.Z(), 0.0f);
  // After ten swings and the return (1.1 s), it rests for 5 s.
  w.Frames(static_cast<int>(1.2f / kDt), kDt);
  // 76 more frames bring the clock to about 1.39 s, past the series of 1.1 s.
  EXPECT_NEAR(wob.Z(), 0.0f, 1e-3);
  w.Frames(static_cast<int>(4.5f / kDt), kDt);
  // Now at about 5.89 s, still short of the end of the pause at 6.1 s.
  EXPECT_NEAR(wob.Z(), 0.0f, 1e-3);
  w.Frames(static_cast<int>(0.85f / kDt), kDt);
  // At about 6.73 s the next series has been swinging for some 0.6 s.
  EXPECT_GT(std::fabs(wob.Z()), 1.0f);
}

TEST(PingPongRotateAnimationTest, DisablingSnapsToRestAndEnablingRestartsTheSeries) {
  LevelTestWorld w;
  Wobble wob(w);
  w.Frames(20, kDt);
  wob.anim->SetEnabled(false);
  // No frame runs between disabling and this check, so the snap to rest happens in the call
  // itself.
  EXPECT_NEAR(wob.Z(), 0.0f, 1e-4);
  w.Frames(20, kDt);
  EXPECT_NEAR(wob.Z(), 0.0f, 1e-4);
  wob.anim->SetEnabled(true);
  // The 20 frames before had already covered three swings; a kept count would shorten the new
  // series.
  EXPECT_EQ(wob.anim->count(), 0);
  w.Frames(5, kDt);
  EXPECT_GT(std::fabs(wob.Z()), 0.5f);
}

}  // namespace
