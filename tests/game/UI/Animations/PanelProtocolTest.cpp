/*
 * Checks how panels hand the screen to one another: In shows a panel, Out fades it away, and a
 * panel given to Out comes in when that fade has ended. PanelScene builds the panels and Run moves
 * engine time forward, so the tests read alpha and visibility at chosen moments of a fade. Start
 * and finish callbacks write to a shared log or to counters, which makes their order and number
 * testable. Later tests cover what happens when calls overlap, time stops, the opacity group is
 * absent or the next panel disappears.
 */
#include <gtest/gtest.h>

#include "UI/Animations/CanvasGroupAnimationController.h"
#include "support/PanelTestScene.h"

namespace {

using paneltest::PanelScene;
using paneltest::Recording;
using Fading = Recording<CanvasGroupAnimationController>;
using Plain = Recording<BaseAnimationController>;
using Log = std::vector<std::string>;

class PanelProtocolTest : public PanelScene {};

TEST_F(PanelProtocolTest, ASwitchPlaysTheCurrentPanelOutBeforeTheNextComesIn) {
  Log log;
  auto* a = Panel<Fading>("A");
  auto* b = Panel<Fading>("B");
  a->Watch(log, "A");
  b->Watch(log, "B");
  a->In();
  // Half a second outlasts the 0.4 s fade, so A begins its Out from full alpha. Clearing the log
  // afterwards drops A's entries from coming in.
  Run(0.5f);
  ASSERT_TRUE(a->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(a->_canvasGroup->alpha(), 1.0f);
  log.clear();

  a->Out(b->gameObject());
  // Both start notifications arrive inside the Out call, before time moves, and the action runs
  // ahead of the overridable hook.
  EXPECT_EQ(log, (Log{"A.outStartAction", "A.OnOutStart"}));
  Run(0.2f);  // half of the default 0.4 s, linear
  EXPECT_NEAR(a->_canvasGroup->alpha(), 0.5f, 0.02f);
  EXPECT_TRUE(a->gameObject()->activeSelf());
  EXPECT_FALSE(b->gameObject()->activeSelf());

  // Now 0.45 s into the Out. The fade ended at about 0.4 s and B has had roughly 0.05 s of its
  // own, an alpha near 0.125, which explains the bound of 0.2 below.
  Run(0.25f);
  EXPECT_FALSE(a->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(a->_canvasGroup->alpha(), 0.0f);
  EXPECT_EQ(log, (Log{"A.outStartAction", "A.OnOutStart", "A.outFinishAction", "B.inStartAction", "B.OnInStart"}));
  ASSERT_TRUE(b->gameObject()->activeSelf());
  EXPECT_LT(b->_canvasGroup->alpha(), 0.2f);

  // B is about 0.25 s into its fade, so alpha is near 0.6. The wide bounds leave room for the
  // frame on which B started.
  Run(0.2f);
  EXPECT_GT(b->_canvasGroup->alpha(), 0.4f);
  EXPECT_LT(b->_canvasGroup->alpha(), 0.8f);
  Run(0.25f);
  EXPECT_FLOAT_EQ(b->_canvasGroup->alpha(), 1.0f);
  EXPECT_EQ(log.back(), "B.inFinishAction");
  // Five entries from the switch plus B's finish. A seventh would mean that some callback ran
  // twice.
  EXPECT_EQ(log.size(), 6u);
}

TEST_F(PanelProtocolTest, OutWithoutAPanelToFollowBringsNothingIn) {
  auto* a = Panel<CanvasGroupAnimationController>("A");
  engine::GameObject* bare = Element("bare")->gameObject();
  bare->SetActive(false);
  // The cast gives both list elements the same type; a bare nullptr beside a GameObject pointer
  // would stop the list type from being deduced.
  for (engine::GameObject* next : {static_cast<engine::GameObject*>(nullptr), bare}) {
    int finished = 0;
    // The counter lives for one round, so the action is set again each time to capture the current
    // one.
    a->outFinishAction = [&] { ++finished; };
    a->In();
    Run(0.5f);
    a->Out(next);
    Run(0.5f);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(bare->activeSelf());  // a next panel without a panel component is left as it was
  }
}

TEST_F(PanelProtocolTest, AFadingPanelWithoutAnOpacityGroupFinishesAtOnceAndStaysShown) {
  Log log;
  auto* a = Panel<Fading>("A", /*withGroup=*/false);
  auto* b = Panel<Fading>("B");
  a->Watch(log, "A");
  // With nothing to fade, the finish action runs inside In itself, which is why the log is
  // complete without a Run.
  a->In();
  EXPECT_TRUE(a->gameObject()->activeSelf());
  EXPECT_EQ(log, (Log{"A.inStartAction", "A.OnInStart", "A.inFinishAction"}));
  log.clear();
  a->Out(b->gameObject());
  // A whole second is far longer than a fade, so B staying hidden means the handover does not
  // happen at all, not that it is late. The finish action still runs.
  Run(1.0f);
  EXPECT_EQ(log, (Log{"A.outStartAction", "A.OnOutStart", "A.outFinishAction"}));
  EXPECT_TRUE(a->gameObject()->activeSelf());
  EXPECT_FALSE(b->gameObject()->activeSelf());
}

TEST_F(PanelProtocolTest, APlainPanelNeverFinishesEitherWay) {
  Log log;
  auto* a = Panel<Plain>("A");
  auto* b = Panel<Plain>("B");
  a->Watch(log, "A");
  a->In();
  // The base controller sends the start notifications and plays nothing, so time alone never
  // produces a finish, a hidden panel or a handover.
  Run(1.0f);
  EXPECT_TRUE(a->gameObject()->activeSelf());
  EXPECT_EQ(log, (Log{"A.inStartAction", "A.OnInStart"}));
  log.clear();
  a->Out(b->gameObject());
  Run(1.0f);
  EXPECT_EQ(log, (Log{"A.outStartAction", "A.OnOutStart"}));
  EXPECT_TRUE(a->gameObject()->activeSelf());
  EXPECT_FALSE(b->gameObject()->activeSelf());
}

TEST_F(PanelProtocolTest, AnActionLeftSetRunsEveryTimeAndOneThatClearsItselfRunsOnce) {
  auto* a = Panel<CanvasGroupAnimationController>("A");
  int kept = 0, oneShot = 0;
  a->inStartAction = [&] { ++kept; };
  a->outFinishAction = [&] {
    ++oneShot;
    a->outFinishAction = nullptr;  // the screens' way of doing work once
  };
  // Each round triggers both actions' moments once, so the kept action counts 3, while the other
  // is gone after round one.
  for (int i = 0; i < 3; ++i) {
    a->In();
    Run(0.5f);
    a->Out(nullptr);
    Run(0.5f);
  }
  EXPECT_EQ(kept, 3);
  EXPECT_EQ(oneShot, 1);
}

TEST_F(PanelProtocolTest, ASecondOutDuringARunningOutFinishesTwice) {
  // Out does not look at what is running: both fades end, and each one brings the next panel in.
  auto* a = Panel<CanvasGroupAnimationController>("A");
  auto* b = Panel<CanvasGroupAnimationController>("B");
  int finished = 0, bIn = 0;
  a->outFinishAction = [&] { ++finished; };
  b->inStartAction = [&] { ++bIn; };
  a->In();
  Run(0.5f);
  a->Out(b->gameObject());
  Run(0.2f);
  a->Out(b->gameObject());
  // Counted from the first Out, the fades end at about 0.4 s and 0.6 s. At 0.45 s one has
  // finished; at 0.7 s both have, although the first already deactivated the panel.
  Run(0.25f);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(a->gameObject()->activeSelf());
  Run(0.25f);
  EXPECT_EQ(finished, 2);
  EXPECT_EQ(bIn, 2);
  // The second start of B came at about 0.6 s, so its fade is over by 1.0 s. At 1.2 s B must be
  // steady at full alpha despite having been started twice.
  Run(0.5f);
  EXPECT_TRUE(b->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(b->_canvasGroup->alpha(), 1.0f);
}

TEST_F(PanelProtocolTest, InDuringARunningOutStillEndsWithThePanelGoneAndTheNextIn) {
  auto* a = Panel<CanvasGroupAnimationController>("A");
  auto* b = Panel<CanvasGroupAnimationController>("B");
  a->In();
  Run(0.5f);
  a->Out(b->gameObject());
  Run(0.1f);
  // In does not cancel the Out begun 0.1 s earlier. That Out still hides A when it ends and brings
  // B in, so the later call does not win.
  a->In();
  Run(0.5f);
  EXPECT_FALSE(a->gameObject()->activeSelf());
  EXPECT_TRUE(b->gameObject()->activeSelf());
}

TEST_F(PanelProtocolTest, PanelsStandStillWhileTheTimeScaleIsZero) {
  auto* a = Panel<CanvasGroupAnimationController>("A");
  auto* b = Panel<CanvasGroupAnimationController>("B");
  a->In();
  Run(0.5f);
  a->Out(b->gameObject());
  Run(0.1f);
  // Taken mid-fade, so that any movement during the pause would show up as a different value.
  float alpha = a->_canvasGroup->alpha();
  engine.SetTimeScale(0.0f);
  Run(2.0f);
  EXPECT_FLOAT_EQ(a->_canvasGroup->alpha(), alpha);
  EXPECT_TRUE(a->gameObject()->activeSelf());
  EXPECT_FALSE(b->gameObject()->activeSelf());
  engine.SetTimeScale(1.0f);
  // About 0.3 s of the fade was left when time stopped, so 0.4 s completes it: the fade resumes
  // and neither restarts nor jumps ahead.
  Run(0.4f);
  EXPECT_FALSE(a->gameObject()->activeSelf());
  EXPECT_TRUE(b->gameObject()->activeSelf());
}

TEST_F(PanelProtocolTest, ANextPanelDestroyedDuringTheOutIsTreatedAsNone) {
  auto* a = Panel<CanvasGroupAnimationController>("A");
  auto* b = Panel<CanvasGroupAnimationController>("B");
  int finished = 0;
  a->outFinishAction = [&] { ++finished; };
  a->In();
  Run(0.5f);
  a->Out(b->gameObject());
  // A's running Out was given this object. When the fade ends it must notice that the object is
  // gone, and still finish once and hide A.
  engine.Destroy(b->gameObject());
  Run(0.5f);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(a->gameObject()->activeSelf());
}

}  // namespace
