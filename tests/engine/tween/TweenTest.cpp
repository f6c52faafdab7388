/*
 * Drives tweens through an engine in frames of 0.125 s, so eight frames make one second, and
 * checks values, handles and completion counts between frames. A tween is started through Tweens,
 * stepped while the engine runs its frames, and read back through the target or through a setter
 * that records what it is given. Because time moves only when a test asks for frames, whatever
 * changes between two calls comes from the handle methods Complete and Destroy or from the test
 * itself. The fixture gives each test an engine of its own, while the random source and the stderr
 * switch are shared by the process and must be put back by the test that sets them. The last test
 * stands outside the fixture because it builds and destroys engines by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

constexpr float kDt = 0.125f;  // exact in binary, so frame counts land on tween ends exactly

class TweenTest : public ::testing::Test {
 protected:
  // An engine has no TweenSystem until Of is asked for it (GetSystem gives null before that), so
  // this has it in place before the first frame.
  TweenTest() { TweenSystem::Of(engine); }
  void Frames(int n) { engine.RunFrames(n, kDt); }

  Engine engine;
};

// A component that starts a tween in its Update, the way game code does.
class StartsTweenInUpdate : public Component {
 public:
  void Update() override {
    // Update runs every frame, so without this guard each frame would start another tween and the
    // counts below would grow.
    if (started) return;
    started = true;
    tween = Tweens::Value(0, 1, 0, [this](float v) { seen.push_back(v); }).OnComplete([this] { ++completions; });
    // Copied straight after the starting call returns, to tell a completion run inside that call
    // from one run by a later step.
    completionsRightAfterStart = completions;
  }
  bool started = false;
  Tween tween;
  std::vector<float> seen;
  int completions = 0;
  // Begins at -1 so that a 0 read later proves two things: Update did run, and no completion had
  // run by then.
  int completionsRightAfterStart = -1;
};

}  // namespace

// Going from 0 to 8 in eight frames moves x by 1 a frame, so the frame count can be read straight
// off the position: 2 after two frames, 7 after seven.
TEST_F(TweenTest, MovesLinearlyOnScaledTimeAndCompletesOnceAtTheEnd) {
  GameObject* go = engine.CreateObject("a");
  go->transform().SetLocalPosition({0, 0, 0});
  int completions = 0;
  Tween t = Tweens::MoveLocal(go->transform(), {8, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
  EXPECT_TRUE(t.IsActive());
  Frames(2);
  EXPECT_FLOAT_EQ(go->transform().localPosition().x, 2.0f);
  Frames(5);
  EXPECT_FLOAT_EQ(go->transform().localPosition().x, 7.0f);
  EXPECT_EQ(completions, 0);
  Frames(1);
  EXPECT_FLOAT_EQ(go->transform().localPosition().x, 8.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(t.IsActive());
  // Frames past the end show that the completion is not repeated and that the ended tween has left
  // the active list.
  Frames(4);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(TweenSystem::Of(engine).activeCount(), 0u);
}

TEST_F(TweenTest, TakesTheStartValueWhenItBeginsAfterItsDelay) {
  GameObject* go = engine.CreateObject("a");
  Tween t = Tweens::Scale(go->transform(), {3, 3, 3}, 0.5f).SetDelay(0.25f);
  Frames(1);
  go->transform().SetLocalScale({2, 2, 2});  // changed during the delay
  Frames(1);                                 // delay over: begins from 2 with no time left over
  EXPECT_FLOAT_EQ(go->transform().localScale().x, 2.0f);
  // Two of the four frames of its length are half way from 2 to 3, hence 2.5. A start taken when
  // the tween was made would give another number here, since the scale was changed after that.
  Frames(2);
  EXPECT_FLOAT_EQ(go->transform().localScale().x, 2.5f);
  Frames(2);
  EXPECT_FLOAT_EQ(go->transform().localScale().x, 3.0f);
  EXPECT_FALSE(t.IsActive());
}

// An iteration is four frames long. The frame that lands exactly on the end of an iteration
// already shows the start of the next one, so the setter gets 0 there; the end value 1 appears
// just once, on the last frame of the last iteration.
TEST_F(TweenTest, RestartLoopsRunTheirCountThenComplete) {
  std::vector<float> values;
  int completions = 0;
  Tweens::Value(0, 1, 0.5f, [&](float v) { values.push_back(v); }).SetLoops(3, LoopType::Restart).OnComplete([&] {
    ++completions;
  });
  Frames(11);
  EXPECT_EQ(completions, 0);
  Frames(1);  // 1.5 s = three iterations
  EXPECT_EQ(completions, 1);
  // Compared exactly, not nearly: quarters have no rounding in binary floats.
  const std::vector<float> expected = {0.25f, 0.5f, 0.75f, 0, 0.25f, 0.5f, 0.75f, 0, 0.25f, 0.5f, 0.75f, 1};
  EXPECT_EQ(values, expected);
}

TEST_F(TweenTest, PingPongRunsBackOnOddIterations) {
  std::vector<float> values;
  Tween two = Tweens::Value(0, 4, 0.5f, [&](float v) { values.push_back(v); }).SetLoops(2, LoopType::PingPong);
  Frames(8);
  const std::vector<float> expected = {1, 2, 3, 4, 3, 2, 1, 0};  // forth, then back: ends at the start
  EXPECT_EQ(values, expected);
  EXPECT_FALSE(two.IsActive());

  float last = -1;
  Tween three = Tweens::Value(0, 4, 0.5f, [&](float v) { last = v; }).SetLoops(3, LoopType::PingPong);
  // Three passes of four frames: forth, back, forth.
  Frames(12);
  EXPECT_FLOAT_EQ(last, 4.0f);  // an odd count ends at the end value
  EXPECT_FALSE(three.IsActive());

  // With an ease, the way back is the way forth in reverse.
  std::vector<float> eased;
  Tweens::Value(0, 1, 0.5f, [&](float v) { eased.push_back(v); }).SetEase(Ease::QuadIn).SetLoops(2, LoopType::PingPong);
  Frames(8);
  // Stops the test here if the count is wrong, since the lines below index into the list.
  ASSERT_EQ(eased.size(), 8u);
  // After one frame the progress is 0.25, and squared by QuadIn that is 0.0625. Frame seven is one
  // frame short of the end of the way back, so it is at 0.25 of the way again and gives the same
  // value. Easing the way back as a fresh pass would give another number.
  EXPECT_FLOAT_EQ(eased[0], 0.0625f);
  EXPECT_FLOAT_EQ(eased[6], 0.0625f);
  EXPECT_FLOAT_EQ(eased[3], 1.0f);
}

TEST_F(TweenTest, EndlessLoopsNeverCompleteUntilToldTo) {
  GameObject* go = engine.CreateObject("shield");
  int completions = 0;
  Tween spin = Tweens::RotateEuler(go->transform(), {0, 360, 0}, 1.0f).SetLoops(-1, LoopType::Restart).OnComplete([&] {
    ++completions;
  });
  Frames(4);
  EXPECT_FLOAT_EQ(go->transform().localEulerAngles().y, 180.0f);  // a whole turn, not a no-op
  // Another hundred seconds, which is a hundred more turns, without the loop count of -1 ever
  // running out.
  Frames(800);
  EXPECT_TRUE(spin.IsActive());
  EXPECT_EQ(completions, 0);
  spin.Complete();
  // An endless tween has no last iteration, so Complete takes the end value of a single turn. The
  // angle reads 360 and not 0 because the tween works on the numbers.
  EXPECT_FLOAT_EQ(go->transform().localEulerAngles().y, 360.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(spin.IsActive());
}

TEST_F(TweenTest, DestroyStopsWhereItIsWithoutCompletion) {
  GameObject* go = engine.CreateObject("a");
  int completions = 0;
  Tween t = Tweens::MoveLocal(go->transform(), {4, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
  Frames(2);
  t.Destroy();
  Frames(10);
  // Two of eight frames towards 4 had been run, so it stays at 1 for the ten frames that follow.
  EXPECT_FLOAT_EQ(go->transform().localPosition().x, 1.0f);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(t.IsActive());
  t.Destroy();  // harmless on an ended tween, and on an empty handle
  t.Complete();
  Tween().Destroy();
  Tween().Complete();
  EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, CompleteJumpsToTheEndAndRunsTheCompletionOnce) {
  GameObject* go = engine.CreateObject("a");
  int completions = 0;
  Tween t = Tweens::MoveLocal(go->transform(), {4, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
  Frames(1);
  t.Complete();
  EXPECT_FLOAT_EQ(go->transform().localPosition().x, 4.0f);
  EXPECT_EQ(completions, 1);
  // The handle outlives its tween, so a second Complete must find nothing to end, and later frames
  // must not run the completion again.
  t.Complete();
  Frames(10);
  EXPECT_EQ(completions, 1);

  // Completed while still waiting for its delay: it begins (takes its start) and ends at once.
  go->transform().SetLocalPosition({1, 0, 0});
  Tween later = Tweens::MoveLocal(go->transform(), {5, 0, 0}, 1.0f).SetDelay(10).OnComplete([&] { ++completions; });
  later.Complete();
  EXPECT_FLOAT_EQ(go->transform().localPosition().x, 5.0f);
  EXPECT_EQ(completions, 2);

  // A back-and-forth tween of two passes ends at its start value.
  float v = -1;
  Tween pp = Tweens::Value(0, 9, 1, [&](float x) { v = x; }).SetLoops(2, LoopType::PingPong);
  pp.Complete();
  // The variable began at -1, so a 0 also shows that Complete called the setter, with no frame run
  // in between.
  EXPECT_FLOAT_EQ(v, 0.0f);
}

TEST_F(TweenTest, TimeScaleZeroFreezesTweensAndTheirCompletions) {
  float v = 0;
  int completions = 0;
  Tweens::Value(0, 1, 0.5f, [&](float x) { v = x; }).OnComplete([&] { ++completions; });
  // Adds 10 where the other adds 1, so one counter tells the two apart: 10 means that just this
  // one has completed, 11 that both have, once each.
  Tweens::Value(0, 1, 0.0f, [](float) {}).OnComplete([&] { completions += 10; });
  Frames(1);
  EXPECT_FLOAT_EQ(v, 0.25f);
  EXPECT_EQ(completions, 10);
  engine.SetTimeScale(0);
  Frames(20);
  EXPECT_FLOAT_EQ(v, 0.25f);
  EXPECT_EQ(completions, 10);
  engine.SetTimeScale(0.5f);
  Frames(2);
  EXPECT_FLOAT_EQ(v, 0.5f);  // half speed: two frames of 0.0625 s
  engine.SetTimeScale(1);
  // A quarter of a second was left at value 0.5, which is two frames at full speed.
  Frames(2);
  EXPECT_EQ(completions, 11);
}

TEST_F(TweenTest, CompletionNeverRunsInsideTheStartingCall) {
  int completions = 0;
  std::vector<float> seen;
  Tween t = Tweens::Value(3, 7, 0, [&](float x) { seen.push_back(x); }).OnComplete([&] { ++completions; });
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(seen.empty());
  // A tween of no length is still active after the call and waits for the next step to end it.
  EXPECT_TRUE(t.IsActive());
  Frames(1);
  EXPECT_EQ(completions, 1);
  // With no length there is nothing in between: the setter runs once with the end value 7 and
  // never sees the start value 3.
  EXPECT_EQ(seen, std::vector<float>{7});

  // Started from a component's Update mid-frame: still nothing inside the call; the first step
  // is the next frame's.
  auto* c = engine.CreateObject("c")->AddComponent<StartsTweenInUpdate>();
  Frames(1);
  EXPECT_EQ(c->completionsRightAfterStart, 0);
  EXPECT_EQ(c->completions, 0);
  Frames(1);
  EXPECT_EQ(c->completions, 1);
  EXPECT_EQ(c->seen, std::vector<float>{1});
}

TEST_F(TweenTest, StartingAndDestroyingTweensInsideACompletionIsSafe) {
  std::vector<std::string> order;
  // Declared ahead of the first tween because its completion captures both handles by reference.
  // The victim is given its tween further down, which is early enough, since no completion runs
  // before the first frame.
  Tween victim;
  Tween chained;
  Tween first = Tweens::Value(0, 1, 0.25f, [](float) {}).OnComplete([&] {
    order.push_back("first");
    victim.Destroy();
    chained = Tweens::Value(0, 1, 0, [](float) {}).OnComplete([&] { order.push_back("chained"); });
    for (int i = 0; i < 100; ++i) Tweens::Value(0, 1, 1, [](float) {});  // grows the list mid-pass
  });
  victim = Tweens::Value(0, 1, 0.25f, [](float) {}).OnComplete([&] { order.push_back("victim"); });
  // Both tweens end in the second frame. The first was started earlier and its completion runs
  // first, so it destroys the victim before the victim's own completion has had its turn.
  Frames(2);
  EXPECT_EQ(order, std::vector<std::string>{"first"});
  EXPECT_TRUE(chained.IsActive());
  Frames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "chained"}));
  // The hundred tweens whose handles were dropped are still running: letting go of a handle does
  // not end its tween.
  EXPECT_EQ(TweenSystem::Of(engine).activeCount(), 100u);
  TweenSystem::Of(engine).DestroyAll();
  EXPECT_EQ(TweenSystem::Of(engine).activeCount(), 0u);
}

TEST_F(TweenTest, DestroyedTargetEndsTheTweenSilently) {
  GameObject* go = engine.CreateObject("a");
  GameObject* owner = engine.CreateObject("owner");
  int completions = 0;
  int setterCalls = 0;
  Tween move = Tweens::MoveLocal(go->transform(), {4, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
  // A setter is a plain function and says nothing about whose data it touches. The owner passed
  // here is what ties the tween to an object's life.
  Tween value = Tweens::Value(owner, 0, 1, 1.0f, [&](float) { ++setterCalls; }).OnComplete([&] { ++completions; });
  // Its delay is four frames and the target goes in the third, so this covers a tween that has not
  // begun yet.
  Tween waiting = Tweens::Scale(go->transform(), {2, 2, 2}, 1.0f).SetDelay(0.5f);
  Frames(2);
  engine.Destroy(go);
  engine.Destroy(owner);
  Frames(1);  // still alive during this frame; gone at its end
  // The setter may still run in the frame that ends with the destroy, so the count is taken after
  // it and must stay put from here on.
  int callsAtDestroy = setterCalls;
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(value.IsActive());
  EXPECT_FALSE(waiting.IsActive());
  Frames(20);
  EXPECT_EQ(setterCalls, callsAtDestroy);
  EXPECT_EQ(completions, 0);
  move.Complete();  // ends silently instead of touching freed memory
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(TweenSystem::Of(engine).activeCount(), 0u);
}

// Rotate goes from 5 to -5 by way of 0, and from 350 to 10 by way of 360. Tweening the numbers
// would take the second through 180 instead.
TEST_F(TweenTest, RotateTakesTheShortestWayEulerTweensTheNumbers) {
  GameObject* go = engine.CreateObject("a");
  go->transform().SetLocalEulerAngles({0, 0, 5});
  Tweens::Rotate(go->transform(), glm::vec3(0, 0, -5), 0.5f);
  Frames(2);
  EXPECT_NEAR(go->transform().localEulerAngles().z, 0.0f, 1e-3f);  // through 0, not round by 180
  Frames(2);
  glm::vec3 e = go->transform().localEulerAngles();
  // The angle may be read as -5 or as 355; the remainder by 360 brings both to -5.
  EXPECT_NEAR(std::remainder(e.z, 360.0f), -5.0f, 1e-3f);

  GameObject* b = engine.CreateObject("b");
  b->transform().SetLocalEulerAngles({0, 0, 350});
  Tweens::Rotate(b->transform(), glm::vec3(0, 0, 10), 0.5f);
  Frames(2);
  EXPECT_NEAR(std::remainder(b->transform().localEulerAngles().z, 360.0f), 0.0f, 1e-3f);
}

TEST_F(TweenTest, ShakeStaysWithinItsMagnitudeAndEndsWhereItStarted) {
  // A fixed seed makes the shake the same in each run of the test.
  Random seeded(42);
  Random::SetCurrent(&seeded);
  GameObject* cam = engine.CreateObject("cam");
  cam->transform().SetPosition({1, 2, -10});
  glm::vec3 mag(0.5f, 0.25f, 0);
  Tween a = Tweens::ShakePosition(cam->transform(), 1.0f, mag);
  bool moved = false;
  // Seven of the eight frames, so that the first shake is still active when the second is laid
  // over it.
  for (int i = 0; i < 7; ++i) {
    Frames(1);
    glm::vec3 d = cam->transform().position() - glm::vec3(1, 2, -10);
    // The bound shrinks in a straight line with time: after the first frame it is 0.875, which
    // lets x stray by at most 0.4375.
    float strength = 1.0f - (i + 1) * kDt;
    EXPECT_LE(std::abs(d.x), mag.x * strength + 1e-5f);
    EXPECT_LE(std::abs(d.y), mag.y * strength + 1e-5f);
    EXPECT_FLOAT_EQ(d.z, 0.0f);
    // Without this an object that never moved would pass the bounds above.
    moved = moved || d.x != 0.0f;
  }
  EXPECT_TRUE(moved);
  // A second shake over the first: both add up and the camera still ends at its place.
  Tween b = Tweens::ShakePosition(cam->transform(), 0.5f, mag);
  Frames(10);
  EXPECT_FALSE(a.IsActive());
  EXPECT_FALSE(b.IsActive());
  glm::vec3 p = cam->transform().position();
  EXPECT_NEAR(p.x, 1.0f, 1e-5f);
  EXPECT_NEAR(p.y, 2.0f, 1e-5f);

  // Completing a shake puts the object back at once.
  Tween c = Tweens::ShakePosition(cam->transform(), 1.0f, mag).SetEase(Ease::Punch);
  Frames(3);
  c.Complete();
  EXPECT_NEAR(cam->transform().position().x, 1.0f, 1e-5f);
  // The current source points at a local variable, so it has to be cleared before that goes out of
  // scope, or later tests would draw from a dead object.
  Random::SetCurrent(nullptr);
}

TEST_F(TweenTest, DesignerCurveAndSettingsShapeTheTween) {
  std::vector<float> values;
  int completions = 0;
  TweenSettings settings;
  settings.curve = std::make_shared<AnimationCurve>(AnimationCurve::Polyline({{0, 0}, {0.5f, 1}, {1, 0}}));
  settings.delay = 0.125f;
  settings.onComplete = [&] { ++completions; };
  Tweens::Value(0, 10, 0.5f, [&](float v) { values.push_back(v); }).Apply(settings);
  Frames(5);
  // The first frame uses up the delay and begins the tween at curve value 0. The next four are at
  // 0.25, 0.5, 0.75 and 1 of its length, where the curve gives 0.5, 1, 0.5 and 0, each times 10.
  // The end is 0 because the curve's last point decides it, not the end value of 10.
  EXPECT_EQ(values, (std::vector<float>{0, 5, 10, 5, 0}));
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, AFailingCallbackIsLoggedAndEndsOnlyItsTween) {
  Log::SetStderrEnabled(false);
  LogCapture log;
  float other = 0;
  // The first frame already brings 0.5, so this throws on its first call.
  Tween bad = Tweens::Value(0, 1, 0.25f, [](float v) {
    if (v > 0.4f) throw std::runtime_error("boom");
  });
  Tweens::Value(0, 1, 0.5f, [&](float v) { other = v; });
  Frames(4);
  EXPECT_FALSE(bad.IsActive());
  EXPECT_FLOAT_EQ(other, 1.0f);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
  Log::SetStderrEnabled(true);
}

TEST(TweenSystemOf, EachEngineGetsItsOwnSystemWhateverWasAskedBefore) {
  // Of remembers the last engine asked; each case must still land on that engine's own system.
  // Engines are built in one buffer so a later engine has the address of an earlier one.
  alignas(Engine) unsigned char slot[sizeof(Engine)];
  struct Case {
    const char* name;
    // Picks the case where the address stays the same but the engine does not, which an address
    // comparison alone cannot tell apart.
    bool rebuildFirst;  // destroy the first engine and build another at its address
  };
  for (const Case& c : {Case{"the same engine twice", false}, Case{"a new engine at a freed address", true}}) {
    SCOPED_TRACE(c.name);
    auto* first = new (slot) Engine;
    TweenSystem* firstSystem = &TweenSystem::Of(*first);
    EXPECT_EQ(&TweenSystem::Of(*first), firstSystem);
    Engine other;
    TweenSystem* otherSystem = &TweenSystem::Of(other);
    EXPECT_EQ(otherSystem, other.GetSystem<TweenSystem>());
    EXPECT_EQ(&TweenSystem::Of(*first), firstSystem);  // back to the first after another
    if (c.rebuildFirst) {
      first->~Engine();
      first = new (slot) Engine;
      // A new engine has no system of its own yet, so a non-null answer from Of that skipped this
      // engine would be the destroyed one's.
      EXPECT_EQ(first->GetSystem<TweenSystem>(), nullptr);
      TweenSystem& fresh = TweenSystem::Of(*first);
      EXPECT_EQ(&fresh, first->GetSystem<TweenSystem>());
      EXPECT_EQ(fresh.activeCount(), 0u);
    }
    // An object built in a buffer by placement new is not destroyed by leaving the scope, so its
    // destructor is called by hand, once for each engine built.
    first->~Engine();
  }
}
