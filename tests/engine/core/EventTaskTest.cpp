/*
 * Tests events, tasks, the clock, the random generator and the fixed-step loop, each mostly on its
 * own. The task tests share one pattern: a coroutine awaits a task, a completion source finishes
 * or abandons it, and the test checks when the coroutine goes on. With an unfinished task that
 * happens in Engine::Tick, so those tests need an Engine; with a finished one it happens inside
 * the call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Random.h"
#include "engine/core/Task.h"

using namespace engine;

namespace {

TEST(EventTest, ListenersChangingTheListDuringARaise) {
  Event<int> ev;
  std::vector<std::string> calls;
  ListenerId second;
  // Captures by reference, since second gets its value only after this listener is added. A
  // listener added during a raise waits for the next one: raise 2 calls the "late" listener from
  // raise 1, but not the one that raise 2 itself adds.
  ev.Add([&](int v) {
    calls.push_back("a" + std::to_string(v));
    ev.Remove(second);  // removed for the next raise; this raise still reaches it
    ev.Add([&](int w) { calls.push_back("late" + std::to_string(w)); });
  });
  second = ev.Add([&](int v) { calls.push_back("b" + std::to_string(v)); });
  ev.Raise(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1"}));
  calls.clear();
  ev.Raise(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a2", "late2"}));
}

TEST(EventTest, RemoveByOwnerAndReentrantRaise) {
  Event<> ev;
  int owner = 0, depth = 0, calls = 0;
  ev.Add(
      [&] {
        ++calls;
        // The old depth is compared, so calls at depth 0 and 1 raise again and the call at depth 2
        // stops: three calls in all.
        if (depth++ < 2) ev.Raise();
      },
      &owner);
  ev.Raise();
  EXPECT_EQ(calls, 3);
  ev.RemoveOwner(&owner);
  EXPECT_TRUE(ev.empty());
}

// An error in the awaited task is thrown again at co_await and leaves through the returned task,
// so no handling is needed here.
Task<int> AddLater(Task<int> a, int b) {
  int x = co_await a;
  co_return x + b;
}

TEST(TaskTest, ContinuationsRunOnTheFrameLoopNotInsideCompletion) {
  Engine e;
  TaskCompletionSource<int> src;
  Task<int> t = AddLater(src.task(), 2);
  EXPECT_FALSE(t.IsCompleted());
  src.SetResult(40);
  EXPECT_FALSE(t.IsCompleted());  // resumed from the loop, not inside SetResult
  e.Tick(0.016f);
  ASSERT_TRUE(t.IsCompletedSuccessfully());
  EXPECT_EQ(t.Result(), 42);
}

TEST(TaskTest, AwaitingAFinishedTaskContinuesAtOnceAndFaultsPropagate) {
  // No engine exists in this test: awaiting a finished task does not suspend, so AddLater is
  // complete when it returns.
  Task<int> done = AddLater(Task<int>::FromResult(1), 1);
  EXPECT_EQ(done.Result(), 2);
  Task<int> bad = AddLater(Task<int>::FromException(std::make_exception_ptr(std::runtime_error("boom"))), 1);
  EXPECT_TRUE(bad.IsFaulted());
  EXPECT_EQ(bad.ErrorMessage(), "boom");
}

TEST(TaskTest, UnobservedFaultIsLogged) {
  LogCapture log;
  {
    TaskCompletionSource<> src;
    // Nobody reads this error before the source goes out of scope, which is when it is logged. In
    // the second block the fault is read first, and the log stays empty.
    src.SetError("upload failed");
  }
  EXPECT_TRUE(log.Contains(LogLevel::Error, "upload failed"));
  log.Clear();
  {
    TaskCompletionSource<> src;
    Task<> t = src.task();
    src.SetError("seen");
    EXPECT_TRUE(t.IsFaulted());
    (void)t.Error();
  }
  EXPECT_FALSE(log.Contains("seen"));
}

/// Notes in `*gone` when the frame that holds it is destroyed.
struct FrameGuard {
  bool* gone;
  // Runs both when the coroutine finishes and when its suspended frame is thrown away, so the flag
  // alone does not tell which of the two happened.
  ~FrameGuard() { *gone = true; }
};

Task<> AwaitWithGuard(Task<> inner, bool* gone) {
  FrameGuard guard{gone};
  co_await inner;
}

TEST(TaskTest, AChainWaitingOnAnAbandonedSourceEndsWithIt) {
  bool innerGone = false, outerGone = false, finished = false;
  Task<> outer;
  {
    TaskCompletionSource<> upload;
    TaskCompletionSource<> copy = upload;  // a producer's copies share one task
    Task<> inner = AwaitWithGuard(upload.task(), &innerGone);
    // The pointers are parameters, not captures: parameters are copied into the coroutine frame,
    // while the lambda object dies at the end of this statement.
    outer = [](Task<> t, bool* gone, bool* done) -> Task<> {
      FrameGuard guard{gone};
      co_await t;
      *done = true;
    }(inner, &outerGone, &finished);
    upload = TaskCompletionSource<>();
    EXPECT_FALSE(innerGone);  // a copy of the source still lives
  }
  // The source went (the world and its cloud ended mid-upload): both frames went with it.
  EXPECT_TRUE(innerGone);
  EXPECT_TRUE(outerGone);
  EXPECT_FALSE(finished);
  EXPECT_FALSE(outer.IsCompleted());
}

TEST(TaskTest, AFinishedSourceStillResumesItsAwaiterAfterItIsGone) {
  Engine e;
  bool gone = false;
  Task<> t;
  {
    TaskCompletionSource<> upload;
    t = AwaitWithGuard(upload.task(), &gone);
    // The result is set while the source still lives, so the waiting coroutine is due to resume on
    // the next tick and must survive the source's end.
    upload.SetResult();
  }
  EXPECT_FALSE(gone);
  e.Tick(0.016f);
  EXPECT_TRUE(gone);
  EXPECT_TRUE(t.IsCompletedSuccessfully());
}

TEST(ClockTest, TicksCalendarAndWeekdays) {
  // 2026-12-27 is a Sunday; ticks near 6.39e17 stay exact as integers.
  DateTime d = DateTime::FromCivil(2026, 12, 27, 13, 45, 10);
  EXPECT_EQ(d.Year(), 2026);
  EXPECT_EQ(d.Month(), 12);
  EXPECT_EQ(d.Day(), 27);
  EXPECT_EQ(d.Hour(), 13);
  EXPECT_EQ(d.Minute(), 45);
  EXPECT_EQ(d.Second(), 10);
  EXPECT_EQ(d.DayOfWeek(), 0);
  EXPECT_EQ(DateTime::FromCivil(1, 1, 1).ticks, 0);
  // 730119 days of 864000000000 ticks each, so a tick is 100 ns, counted from the first day of
  // year 1.
  EXPECT_EQ(DateTime::FromCivil(2000, 1, 1).ticks, 630822816000000000LL);
  EXPECT_EQ(d.AddDays(1).DayOfWeek(), 1);
  // Two days, because 2024 has a 29 February between them.
  EXPECT_EQ(DateTime::FromCivil(2024, 3, 1).DayNumber() - DateTime::FromCivil(2024, 2, 28).DayNumber(), 2);
  EXPECT_EQ(d.Date(), DateTime::FromCivil(2026, 12, 27));
  FakeClock fake(d);
  {
    ScopedClock use(&fake);
    EXPECT_EQ(Clock::Current().Now(), d);
  }
  EXPECT_NE(&Clock::Current(), &fake);
}

TEST(RandomTest, RangesAndSeeding) {
  Random a(7), b(7);
  bool sawMax = false;
  for (int i = 0; i < 2000; ++i) {
    int x = a.Range(0, 3);
    EXPECT_EQ(x, b.Range(0, 3));
    EXPECT_GE(x, 0);
    EXPECT_LT(x, 3);
    float f = a.Range(1.0f, 2.0f);
    // The value is dropped, but b must draw as often as a, or the next integer comparison would
    // run out of step.
    b.Range(1.0f, 2.0f);
    EXPECT_GE(f, 1.0f);
    // The float range may return its upper bound; the integer range above excludes it, so 2 is the
    // largest value there.
    EXPECT_LE(f, 2.0f);
    if (x == 2) sawMax = true;
  }
  EXPECT_TRUE(sawMax);
  EXPECT_EQ(a.Range(5, 5), 5);
  EXPECT_EQ(a.Range(2.0f, 2.0f), 2.0f);
}

TEST(FrameLoopTest, FixedStepsOnScaledTime) {
  Engine e;
  class Counter : public Component {
   public:
    void FixedUpdate() override {
      ++steps;
      // Inside a fixed step deltaTime is the step length, 0.02, not the frame's 0.01.
      dt = Time::deltaTime();
    }
    int steps = 0;
    float dt = 0;
  };
  auto* c = e.CreateObject("c")->AddComponent<Counter>();
  e.RunFrames(10, 0.01f);  // 0.1 s -> 5 steps of 0.02
  EXPECT_EQ(c->steps, 5);
  EXPECT_FLOAT_EQ(c->dt, 0.02f);
  // At scale zero frames and unscaled time go on (20 frames, 0.2 s), while scaled time stays at
  // 0.1 s and no fixed step comes due.
  e.SetTimeScale(0);
  e.RunFrames(10, 0.01f);
  EXPECT_EQ(c->steps, 5);
  EXPECT_EQ(e.frameCount(), 20);
  EXPECT_NEAR(e.unscaledTime(), 0.2, 1e-6);
  EXPECT_NEAR(e.time(), 0.1, 1e-6);
}

}  // namespace
