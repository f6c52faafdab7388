/*
 * Pins the easing functions and the keyframe curve by their values: numbering, end points, mid
 * values, symmetry, overshoot and damaged input. An ease maps time from 0 to 1 onto progress from
 * 0 to 1, except for Punch, which swings out and returns to 0. Loops over kEaseCount go through
 * EaseFromIndex, so they cover the whole list, while the family table serves the symmetry checks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

using namespace engine;

namespace {

struct Family {
  Ease in, out, inOut;
};
// Ten families of three, together with Linear and Punch, make up the 32 eases. Those two are left
// out because they have no in, out and in-out variants.
const Family kFamilies[] = {
    {Ease::SineIn, Ease::SineOut, Ease::SineInOut},    {Ease::QuadIn, Ease::QuadOut, Ease::QuadInOut},
    {Ease::CubicIn, Ease::CubicOut, Ease::CubicInOut}, {Ease::QuartIn, Ease::QuartOut, Ease::QuartInOut},
    {Ease::QuintIn, Ease::QuintOut, Ease::QuintInOut}, {Ease::ExpoIn, Ease::ExpoOut, Ease::ExpoInOut},
    {Ease::CircIn, Ease::CircOut, Ease::CircInOut},    {Ease::ElasticIn, Ease::ElasticOut, Ease::ElasticInOut},
    {Ease::BackIn, Ease::BackOut, Ease::BackInOut},    {Ease::BounceIn, Ease::BounceOut, Ease::BounceInOut},
};

}  // namespace

TEST(EaseTest, NumberedInTheListedOrderWithNames) {
  EXPECT_EQ(static_cast<int>(Ease::Linear), 0);
  // After Linear at 0 the families follow in threes: Sine takes 1 to 3 and Quad 4 to 6, so QuadOut
  // is 5. Eight families end at 24, and Punch at 25 moves Back and Bounce up by one.
  EXPECT_EQ(static_cast<int>(Ease::QuadOut), 5);
  EXPECT_EQ(static_cast<int>(Ease::ElasticInOut), 24);
  EXPECT_EQ(static_cast<int>(Ease::Punch), 25);
  EXPECT_EQ(static_cast<int>(Ease::BackIn), 26);
  EXPECT_EQ(static_cast<int>(Ease::BounceInOut), 31);
  for (int i = 0; i < kEaseCount; ++i) {
    Ease e = EaseFromIndex(i);
    EXPECT_EQ(static_cast<int>(e), i);
    EXPECT_EQ(ParseEase(EaseName(e)), e) << EaseName(e);
  }
  EXPECT_EQ(EaseName(Ease::BackInOut), "BackInOut");
  // An index outside the list falls back to Linear, whereas an unknown name gives no value, and
  // names are case-sensitive.
  EXPECT_EQ(EaseFromIndex(32), Ease::Linear);
  EXPECT_EQ(EaseFromIndex(-1), Ease::Linear);
  EXPECT_FALSE(ParseEase("backinout").has_value());
}

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOneExceptPunch) {
  for (int i = 0; i < kEaseCount; ++i) {
    Ease e = EaseFromIndex(i);
    SCOPED_TRACE(std::string(EaseName(e)));
    // The ends are compared exactly, without a tolerance, so an animation lands on its target with
    // no remainder.
    EXPECT_EQ(EvaluateEase(e, 0.0f), 0.0f);
    EXPECT_EQ(EvaluateEase(e, 1.0f), e == Ease::Punch ? 0.0f : 1.0f);
    // Clamped outside [0, 1], and NaN is treated as the start.
    EXPECT_EQ(EvaluateEase(e, -0.5f), 0.0f);
    // Compared with the ease's own end value, since Punch ends at 0 and not at 1.
    EXPECT_EQ(EvaluateEase(e, 1.5f), EvaluateEase(e, 1.0f));
    EXPECT_EQ(EvaluateEase(e, std::nanf("")), 0.0f);
    // Continuous at both ends: no jump in the last or first step.
    EXPECT_NEAR(EvaluateEase(e, 1e-6f), EvaluateEase(e, 0.0f), 0.01f);
    EXPECT_NEAR(EvaluateEase(e, 1.0f - 1e-6f), EvaluateEase(e, 1.0f), 0.01f);
  }
}

TEST(EaseTest, MidValuesPerFamily) {
  struct Case {
    Ease ease;
    float t, expected;
  };
  // The values follow from the usual formulas. QuadInOut at 0.25 is 2 x 0.25^2 = 0.125, ExpoIn at
  // 0.5 is 2^-5 = 0.03125, and BackIn at 0.5 is 0.25 x (2.70158 x 0.5 - 1.70158) = -0.0876975.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},        {Ease::SineIn, 0.5f, 0.2928932f},    {Ease::SineOut, 0.5f, 0.7071068f},
      {Ease::QuadIn, 0.5f, 0.25f},       {Ease::QuadOut, 0.5f, 0.75f},        {Ease::QuadInOut, 0.25f, 0.125f},
      {Ease::CubicIn, 0.5f, 0.125f},     {Ease::CubicOut, 0.5f, 0.875f},      {Ease::CubicInOut, 0.25f, 0.0625f},
      {Ease::QuartIn, 0.5f, 0.0625f},    {Ease::QuintOut, 0.5f, 0.96875f},    {Ease::ExpoIn, 0.5f, 0.03125f},
      {Ease::ExpoOut, 0.5f, 0.96875f},   {Ease::CircIn, 0.5f, 0.1339746f},    {Ease::CircOut, 0.5f, 0.8660254f},
      {Ease::BackIn, 0.5f, -0.0876975f}, {Ease::BackOut, 0.5f, 1.0876975f},   {Ease::BounceOut, 0.5f, 0.765625f},
      {Ease::BounceIn, 0.5f, 0.234375f}, {Ease::ElasticOut, 0.5f, 1.015625f}, {Ease::ElasticIn, 0.5f, -0.015625f},
  };
  for (const Case& c : cases) EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f) << EaseName(c.ease);
}

TEST(EaseTest, InMirrorsOutAndInOutIsPointSymmetric) {
  for (const Family& f : kFamilies) {
    SCOPED_TRACE(std::string(EaseName(f.in)));
    EXPECT_NEAR(EvaluateEase(f.inOut, 0.5f), 0.5f, 1e-5f);
    for (float t = 0.05f; t < 1.0f; t += 0.05f) {
      // The in variant is the out variant turned by half a circle: QuadIn at 0.25 is 0.0625 and
      // QuadOut at 0.75 is 0.9375, which add up to 1.
      EXPECT_NEAR(EvaluateEase(f.in, t), 1.0f - EvaluateEase(f.out, 1.0f - t), 1e-4f) << t;
      EXPECT_NEAR(EvaluateEase(f.inOut, t), 1.0f - EvaluateEase(f.inOut, 1.0f - t), 1e-4f) << t;
    }
  }
}

TEST(EaseTest, OvershootingEasesLeaveTheRangeOthersStayInIt) {
  float backOutMax = 0, elasticOutMax = 0, bounceMin = 1, bounceMax = 0;
  // The extremes are found by sampling, so the step must be fine enough for the peak to fall
  // within the tolerance below.
  for (float t = 0; t <= 1.0f; t += 0.001f) {
    backOutMax = std::max(backOutMax, EvaluateEase(Ease::BackOut, t));
    elasticOutMax = std::max(elasticOutMax, EvaluateEase(Ease::ElasticOut, t));
    bounceMin = std::min(bounceMin, EvaluateEase(Ease::BounceOut, t));
    bounceMax = std::max(bounceMax, EvaluateEase(Ease::BounceOut, t));
  }
  EXPECT_NEAR(backOutMax, 1.1f, 0.005f);  // the 1.70158 constant gives a 10 % overshoot
  EXPECT_GT(elasticOutMax, 1.3f);
  EXPECT_GE(bounceMin, 0.0f);
  EXPECT_LE(bounceMax, 1.0f);
}

TEST(EaseTest, PunchKicksToOneThenDecaysBackToZero) {
  float peak = 0, peakAt = 0;
  for (float t = 0; t <= 1.0f; t += 0.0005f) {
    float v = EvaluateEase(Ease::Punch, t);
    if (v > peak) {
      peak = v;
      peakAt = t;
    }
  }
  EXPECT_NEAR(peak, 1.0f, 1e-3f);
  // The peak comes before 0.125, the middle of the first swing, because the decay is already
  // pulling the curve down.
  EXPECT_NEAR(peakAt, 0.111f, 0.005f);
  EXPECT_NEAR(EvaluateEase(Ease::Punch, 0.25f), 0.0f, 1e-5f);
  EXPECT_NEAR(EvaluateEase(Ease::Punch, 0.375f), -0.502f, 1e-3f);  // the swing back is smaller
  // Successive swings shrink and change sign: about 1, then -0.5, then 0.18.
  EXPECT_NEAR(EvaluateEase(Ease::Punch, 0.625f), 0.181f, 1e-3f);
  EXPECT_LT(std::abs(EvaluateEase(Ease::Punch, 0.9f)), 0.03f);
}

TEST(AnimationCurveTest, InterpolatesBetweenKeysAndHoldsTheEnds) {
  AnimationCurve line = AnimationCurve::Polyline({{1.0f, 2.0f}, {0.0f, 0.0f}, {0.5f, 1.0f}});  // unsorted on purpose
  // The segment from (0, 0) to (0.5, 1) has slope 2, so 0.25 gives 0.5. This holds only if the
  // keys were sorted by time first.
  EXPECT_FLOAT_EQ(line.Evaluate(0.25f), 0.5f);
  EXPECT_FLOAT_EQ(line.Evaluate(0.75f), 1.5f);
  // Times outside the keys take the value of the nearest end and do not extend the slope.
  EXPECT_FLOAT_EQ(line.Evaluate(-1.0f), 0.0f);
  EXPECT_FLOAT_EQ(line.Evaluate(3.0f), 2.0f);

  // Hermite with flat tangents is the smoothstep between two keys; tangents of 1 make a line.
  AnimationCurve flat({{0, 0, 0, 0}, {1, 1, 0, 0}});
  // Smoothstep is 3t^2 - 2t^3, which at 0.25 is 0.1875 - 0.03125 = 0.15625.
  EXPECT_FLOAT_EQ(flat.Evaluate(0.25f), 0.15625f);
  EXPECT_FLOAT_EQ(flat.Evaluate(0.5f), 0.5f);
  AnimationCurve straight({{0, 0, 1, 1}, {1, 1, 1, 1}});
  EXPECT_NEAR(straight.Evaluate(0.3f), 0.3f, 1e-6f);

  AnimationCurve smooth = AnimationCurve::Smooth({{0, 0}, {0.5f, 1}, {1, 0}});
  // Smooth works out the tangents itself, yet the curve must still pass exactly through the middle
  // key.
  EXPECT_FLOAT_EQ(smooth.Evaluate(0.5f), 1.0f);
  EXPECT_GT(smooth.Evaluate(0.25f), 0.4f);

  EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.7f), 0.7f);  // empty: identity
}

TEST(AnimationCurveTest, DamagedKeysAreDroppedNotPropagated) {
  AnimationCurve c({{0, 0, 0, 0}, {std::nanf(""), 5, 0, 0}, {0.5f, 1, INFINITY, INFINITY}, {1, 1, 0, 0}, {1, 2, 0, 0}});
  // Five keys go in and three remain, at the times 0, 0.5 and 1.
  ASSERT_EQ(c.keys().size(), 3u);  // NaN time dropped; of two keys at one time the last stays
  EXPECT_FLOAT_EQ(c.Evaluate(1.0f), 2.0f);
  // The middle key stays despite its infinite tangents. It borders both segments, so each side is
  // sampled to show that the infinity does not reach the result.
  EXPECT_TRUE(std::isfinite(c.Evaluate(0.25f)));
  EXPECT_TRUE(std::isfinite(c.Evaluate(0.75f)));
}
