/*
 * Drives a message bar frame by frame through its states None, Appear, Show and Disappear and
 * checks text, alpha and timing. AddToQueue makes the bar's object active at once, but a later
 * frame takes the message from the queue and starts the fade. Messages run one at a time, and the
 * bar hides when a frame finds it idle with an empty queue.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UI/MessageBar.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace {

constexpr float kDt = 0.02f;

class MessageBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::TweenSystem::Of(engine);
    engine::GameObject* root = engine.CreateObject("MessageBar");
    parent = engine.CreateObject("Bar");
    parent->transform().SetParent(&root->transform(), false);
    group = parent->AddComponent<engine::CanvasGroup>();
    text = parent->AddComponent<engine::Text>();
    bar = root->AddComponent<MessageBar>();
    bar->_parent = parent;
    bar->_canvasGroup = group;
    bar->_text = text;
    // The child that holds the visuals is hidden while the root with the MessageBar stays active,
    // so the bar can still run its frames.
    parent->SetActive(false);
  }

  /// Runs frames until the bar reaches `state` (or `limit` seconds pass); the seconds it took.
  double RunUntil(MessageBar::State_E state, double limit = 10.0) {
    // The state is tested before the first tick, so a bar already in it returns 0. The limit ends
    // a run that would otherwise never stop.
    const double start = engine.time();
    while (bar->state() != state && engine.time() - start < limit) engine.Tick(kDt);
    return engine.time() - start;
  }

  engine::Engine engine;
  engine::GameObject* parent = nullptr;
  engine::CanvasGroup* group = nullptr;
  engine::Text* text = nullptr;
  MessageBar* bar = nullptr;
};

}  // namespace

TEST_F(MessageBarTest, QueuedMessagesShowOneAfterAnotherForFadeTimeFade) {
  bar->AddToQueue("first", 2.0f);
  bar->AddToQueue("second", 2.0f);
  EXPECT_TRUE(parent->activeSelf());
  EXPECT_EQ(bar->state(), MessageBar::State_E::None) << "shown in a later frame";

  engine.Tick(kDt);
  ASSERT_EQ(bar->state(), MessageBar::State_E::Appear);
  EXPECT_EQ(text->text(), "first");
  EXPECT_EQ(group->alpha(), 0.0f);
  const double shownAt = engine.time();

  // The fade in takes 0.4 s; at 0.02 s a frame the tolerance is 0.05 s.
  EXPECT_NEAR(RunUntil(MessageBar::State_E::Show), 0.4, 2.5 * kDt);
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
  EXPECT_NEAR(RunUntil(MessageBar::State_E::Disappear), 2.0, 2.5 * kDt);
  RunUntil(MessageBar::State_E::None);
  // 0.4 s in, 2.0 s shown and 0.4 s out make 2.8 s, within 0.08 s.
  EXPECT_NEAR(engine.time() - shownAt, 2.8, 4 * kDt);
  EXPECT_FLOAT_EQ(group->alpha(), 0.0f);

  // The next message starts in the very next frame.
  engine.Tick(kDt);
  EXPECT_EQ(bar->state(), MessageBar::State_E::Appear);
  EXPECT_EQ(text->text(), "second");
  EXPECT_EQ(bar->queuedCount(), 0u);
  EXPECT_TRUE(parent->activeSelf());

  // Idle again with nothing queued: the bar is hidden.
  RunUntil(MessageBar::State_E::Disappear);
  RunUntil(MessageBar::State_E::None);
  EXPECT_TRUE(parent->activeSelf());
  engine.Tick(kDt);
  EXPECT_FALSE(parent->activeSelf());
}

TEST_F(MessageBarTest, AMessageWithoutTimeFadesOutRightAfterItsFadeIn) {
  bar->AddToQueue("brief", 0.0f);
  engine.Tick(kDt);
  RunUntil(MessageBar::State_E::Show);
  engine.Tick(kDt);
  EXPECT_EQ(bar->state(), MessageBar::State_E::Disappear);
}

TEST_F(MessageBarTest, StandsStillWhileTheGameIsPaused) {
  bar->AddToQueue("paused", 1.0f);
  engine.Tick(kDt);
  RunUntil(MessageBar::State_E::Show);
  engine.SetTimeScale(0.0f);
  // 500 frames of 0.02 s are 10 s, ten times what the message needs, so a timer that ignored the
  // time scale would have run out.
  engine.RunFrames(500, kDt);
  EXPECT_EQ(bar->state(), MessageBar::State_E::Show);
  engine.SetTimeScale(1.0f);
  EXPECT_NEAR(RunUntil(MessageBar::State_E::Disappear), 1.0, 2.5 * kDt);
  // Taken at the start of the fade out: the 2 s of paused frames below are five times the whole
  // fade and must not move it.
  const float fading = group->alpha();
  engine.SetTimeScale(0.0f);
  engine.RunFrames(100, kDt);
  EXPECT_EQ(group->alpha(), fading);
  EXPECT_EQ(bar->state(), MessageBar::State_E::Disappear);
}
