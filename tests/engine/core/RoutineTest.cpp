/*
 * Tests coroutines that are owned by a component and resumed by the engine's frame loop.
 * StartCoroutine runs a routine up to its first wait, and each later tick resumes those whose wait
 * is over. Results are written through pointers to locals of the test, while routineCount shows
 * whether finished or stopped routines have really left the engine.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

// Has no behaviour of its own; a routine just needs a component to own it.
class Runner : public Component {};

// Never finishes by itself, so it runs until it is stopped or its object is deactivated or
// destroyed.
Routine CountEvery(float seconds, int* count) {
  for (;;) {
    co_await WaitForSeconds(seconds);
    ++*count;
  }
}

Routine Steps(std::vector<int>* out) {
  out->push_back(1);
  co_await NextFrame();
  out->push_back(2);
  co_await WaitForSeconds(0);
  out->push_back(3);
}

Routine Nested(std::vector<int>* out) {
  out->push_back(0);
  // The inner routine starts at once, and when it ends this one goes on in the same frame, which
  // is why 3 and 4 appear together.
  co_await Steps(out);
  out->push_back(4);
}

TEST(RoutineTest, RunsToFirstWaitAtOnceThenOncePerFrame) {
  Engine e;
  auto* r = e.CreateObject("r")->AddComponent<Runner>();
  std::vector<int> out;
  r->StartCoroutine(Nested(&out));
  EXPECT_EQ(out, (std::vector<int>{0, 1}));
  e.Tick(0.016f);
  EXPECT_EQ(out, (std::vector<int>{0, 1, 2}));
  e.Tick(0.016f);  // a zero wait resumes by the next frame, never in the same one
  EXPECT_EQ(out, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(e.routineCount(), 0u);
}

TEST(RoutineTest, ScaledWaitsFreezeAtTimeScaleZero) {
  Engine e;
  auto* r = e.CreateObject("r")->AddComponent<Runner>();
  int count = 0;
  bool realDone = false;
  r->StartCoroutine(CountEvery(0.125f, &count));  // binary-exact times keep the count exact
  r->StartCoroutine([](bool* done) -> Routine {
    co_await WaitForSecondsRealtime(0.1);
    *done = true;
  }(&realDone));
  e.SetTimeScale(0);
  // Passes 0.4 s of real time and no scaled time, so only the realtime wait of 0.1 s can end.
  e.RunFrames(20, 0.02f);
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(realDone);
  e.SetTimeScale(1);
  e.RunFrames(8, 0.03125f);  // 0.25 s
  EXPECT_EQ(count, 2);
}

TEST(RoutineTest, StopsOnDeactivationAndDestroyButNotOnDisable) {
  Engine e;
  GameObject* go = e.CreateObject("r");
  auto* r = go->AddComponent<Runner>();
  int count = 0;
  r->StartCoroutine(CountEvery(0, &count));
  r->SetEnabled(false);  // disabling a component leaves its routines running
  e.RunFrames(3, 0.016f);
  EXPECT_EQ(count, 3);
  go->SetActive(false);
  e.RunFrames(3, 0.016f);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(e.routineCount(), 0u);
  // Activating again does not revive the stopped routine, so a new one has to be started.
  go->SetActive(true);
  r->SetEnabled(true);
  r->StartCoroutine(CountEvery(0, &count));
  e.Tick(0.016f);
  EXPECT_EQ(count, 4);
  Destroy(go);  // the routine still runs in this frame, the destroy comes at its end
  e.RunFrames(3, 0.016f);
  EXPECT_EQ(count, 5);
  // Starting on an inactive object does nothing.
  GameObject* off = e.CreateObject("off");
  off->SetActive(false);
  auto* r2 = off->AddComponent<Runner>();
  EXPECT_FALSE(r2->StartCoroutine(CountEvery(0, &count)));
}

TEST(RoutineTest, StopFromInsideAndStopAll) {
  Engine e;
  auto* r = e.CreateObject("r")->AddComponent<Runner>();
  int after = 0;
  r->StartCoroutine([](Runner* self, int* n) -> Routine {
    co_await NextFrame();
    // Also stops the routine that makes the call. It may run on to its next wait but is not
    // resumed, so n stays 0.
    self->StopAllCoroutines();
    co_await NextFrame();
    ++*n;
  }(r, &after));
  int count = 0;
  RoutineHandle h = r->StartCoroutine(CountEvery(0, &count));
  e.RunFrames(3, 0.016f);
  EXPECT_EQ(after, 0);
  // Zero or one, depending on whether this routine gets its turn before the stop in the first
  // frame.
  EXPECT_LE(count, 1);
  // The handle's routine has already been stopped, so this also checks that stopping it twice does
  // no harm.
  r->StopCoroutine(h);
  EXPECT_EQ(e.routineCount(), 0u);
}

TEST(RoutineTest, WaitUntilChecksFromNextFrame) {
  Engine e;
  auto* r = e.CreateObject("r")->AddComponent<Runner>();
  bool flag = true;
  int done = 0;
  r->StartCoroutine([](bool* f, int* d) -> Routine {
    co_await WaitUntil([f] { return *f; });
    ++*d;
  }(&flag, &done));
  // The condition is true from the start, yet the routine still waits for a tick.
  EXPECT_EQ(done, 0);
  e.Tick(0.016f);
  EXPECT_EQ(done, 1);
}

}  // namespace
