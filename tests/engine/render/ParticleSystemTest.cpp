/*
 * Drives particle systems through emission, looping, stopping, pooling and time scaling, and
 * checks the counts and states that result. Make() builds a one-shot system with fixed start
 * values, so counts can be worked out by hand. Simulate() advances one system directly, while
 * Run() ticks the whole engine and so brings in activation, children and the time scale.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "support/RenderTestWorld.h"

using namespace engine;

namespace {

class ParticleSystemTest : public rendertest::RenderWorld {
 protected:
  // The object stays inactive until its settings are in place, because activation is what starts a
  // system with playOnAwake. Changes made after Make(true) returns still count as long as no tick
  // has run.
  ParticleSystem* Make(bool playOnAwake = false) {
    GameObject* go = engine.CreateObject("fx");
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.playOnAwake = playOnAwake;
    ps->main.loop = false;
    ps->main.duration = 1.0f;
    ps->main.startLifetimeMin = ps->main.startLifetimeMax = 0.5f;
    ps->main.startSpeedMin = ps->main.startSpeedMax = 2.0f;
    ps->main.startSizeMin = ps->main.startSizeMax = 0.5f;
    ps->shape.angle = 0;  // straight up
    ps->emission.rateOverTime = 0;
    go->SetActive(true);
    return ps;
  }
  void Run(float seconds, float dt = 0.01f) {
    // The small margin keeps rounding in the summed t from adding a tick: 0.1 s at 0.01 s gives
    // ten.
    for (float t = 0; t < seconds - 1e-6f; t += dt) engine.Tick(dt);
  }
};

}  // namespace

TEST_F(ParticleSystemTest, BurstsAndRateEmitOverTheDuration) {
  ParticleSystem* ps = Make();
  ps->emission.bursts = {{0.0f, 5}, {0.5f, 3}};
  ps->emission.rateOverTime = 10;
  // Long enough that no particle dies while the emitted ones are being counted.
  ps->main.startLifetimeMin = ps->main.startLifetimeMax = 5.0f;
  EXPECT_FALSE(ps->isPlaying());
  ps->Play();
  ps->Simulate(0.25f);
  // Only whole particles count: 10 per second over 0.25 s is 2.5, so 2 join the first burst.
  EXPECT_EQ(ps->particleCount(), 5 + 2);
  ps->Simulate(0.5f);
  // At 0.75 s the second burst has fired and the rate has given 7 of 7.5.
  EXPECT_EQ(ps->particleCount(), 5 + 3 + 7);
  ps->Simulate(0.5f);  // one-shot: emission ends with the duration
  EXPECT_EQ(ps->particleCount(), 5 + 3 + 10);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_FALSE(ps->isStopped());  // particles still alive
  // The last particles are born by 1 s and live 5 s, so at 6.25 s none is left.
  ps->Simulate(5.0f);
  EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleSystemTest, LoopingRestartsTheCycleAndStopLetsParticlesFade) {
  ParticleSystem* ps = Make();
  ps->main.loop = true;
  ps->emission.bursts = {{0.0f, 4}};
  ps->Play();
  ps->Simulate(0.1f);
  EXPECT_EQ(ps->particleCount(), 4);
  ps->Simulate(1.0f);  // next cycle: a new burst, the first ones died after 0.5 s
  EXPECT_EQ(ps->particleCount(), 4);
  EXPECT_TRUE(ps->isPlaying());
  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 4);
  // Longer than the 0.5 s lifetime, so the particles that Stop() left alive run out.
  ps->Simulate(0.6f);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, StartMultipliersScaleSizeAndSpeed) {
  ParticleSystem* ps = Make();
  ps->emission.bursts = {{0.0f, 1}};
  ps->main.startLifetimeMin = ps->main.startLifetimeMax = 10;
  ps->overLifetime.endColor = Color::White();
  ps->main.startSizeMultiplier *= 2.0f;
  ps->main.startSpeedMultiplier *= 0.5f;
  EXPECT_FLOAT_EQ(ps->main.startSizeMultiplier, 2.0f);
  ps->Play();
  // A tiny first step fires the burst, so the particle then moves for the whole second that
  // follows.
  ps->Simulate(0.0001f);
  ps->Simulate(1.0f);  // speed 2 * 0.5 = 1 unit/s straight up
  auto calls = Frame(0.0f);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_NEAR(calls[0].b.x, 0.5f * 0.5f * 2.0f * 192.0f, 1e-2);  // radius from a diameter of 1
  // One unit up is 192 pixels less in y, as the screen's y runs down.
  EXPECT_NEAR(calls[0].a.y, 960 - 192, 1.0);
}

TEST_F(ParticleSystemTest, PlayOnAwakeReplaysEachActivationAndReachesChildren) {
  ParticleSystem* ps = Make(true);
  // The system is already playing, but its time is still zero, so this burst fires on the first
  // tick.
  ps->emission.bursts = {{0.0f, 3}};
  GameObject* child = engine.CreateObject("spark");
  child->SetActive(false);
  child->transform().SetParent(&ps->transform());
  auto* sub = child->AddComponent<ParticleSystem>();
  sub->main.playOnAwake = false;
  sub->main.loop = false;
  sub->emission.rateOverTime = 0;
  sub->emission.bursts = {{0.0f, 2}};
  child->SetActive(true);

  EXPECT_TRUE(ps->isPlaying());
  Run(0.1f);
  EXPECT_EQ(ps->particleCount(), 3);
  // The child has playOnAwake off, so being active under a playing parent does not start it.
  EXPECT_EQ(sub->particleCount(), 0);

  ps->gameObject()->SetActive(false);  // back into a pool
  EXPECT_EQ(ps->particleCount(), 0);
  ps->gameObject()->SetActive(true);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_EQ(ps->time(), 0.0f);

  ps->Stop();
  ps->Play();  // with children
  // An explicit Play() starts the child too, whatever its playOnAwake says.
  EXPECT_TRUE(sub->isPlaying());
  Run(0.05f);
  EXPECT_EQ(sub->particleCount(), 2);
  ps->Stop();
  EXPECT_FALSE(sub->isPlaying());
}

TEST_F(ParticleSystemTest, UsesScaledTimeAndItsOwnRandomSource) {
  ParticleSystem* ps = Make();
  ps->emission.rateOverTime = 100;
  // A wide angle and a range of speeds give the particles random values to pick, so a draw from
  // the shared source would show.
  ps->shape.angle = 90;
  ps->main.startSpeedMin = 1;
  ps->main.startSpeedMax = 3;
  Random::Current().Seed(7);
  int before = Random::Current().Range(0, 1000000);
  // Seeding again puts the shared source back where it was before the first draw. The draw at the
  // end matches only if nothing else drew in between.
  Random::Current().Seed(7);
  ps->Play();
  engine.SetTimeScale(0.0f);
  Run(0.2f);
  EXPECT_EQ(ps->particleCount(), 0);
  engine.SetTimeScale(1.0f);
  Run(0.2f);
  EXPECT_GT(ps->particleCount(), 0);
  EXPECT_EQ(Random::Current().Range(0, 1000000), before);  // the game's draws are untouched
}

TEST_F(ParticleSystemTest, DurationAndCapCanChangeAtRunTime) {
  ParticleSystem* ps = Make();
  ps->main.duration = 5.0f;
  ps->emission.rateOverTime = 100;
  ps->main.maxParticles = 30;
  ps->Play();
  ps->Simulate(0.45f);
  // The rate alone would give 45 by now, and none has lived its 0.5 s yet, so only the cap
  // explains 30.
  EXPECT_EQ(ps->particleCount(), 30);  // capped
  ps->Simulate(0.1f);
  EXPECT_TRUE(ps->isPlaying());
  ps->main.duration = 0.5f;  // shorter than the time already run: the cycle ends now
  ps->Simulate(0.01f);
  EXPECT_FALSE(ps->isPlaying());
  ps->main.duration = 2.0f;
  ps->Play();
  ps->Simulate(1.0f);
  EXPECT_TRUE(ps->isPlaying());
  ps->Simulate(1.0f);
  EXPECT_FALSE(ps->isPlaying());
}
