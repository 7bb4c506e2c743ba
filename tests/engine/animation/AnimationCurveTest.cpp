#include <gtest/gtest.h>

#include <limits>

#include "engine/animation/AnimationCurve.h"

using engine::AnimationCurve;
using engine::Keyframe;

namespace {

struct Sample {
    float time, value;
};

void ExpectSamples(const AnimationCurve& curve, std::initializer_list<Sample> samples, const char* what) {
    for (const auto& s : samples)
        EXPECT_NEAR(curve.Evaluate(s.time), s.value, 1e-5f) << what << " at " << s.time;
}

TEST(AnimationCurve, EmptyAndSingleKeyCurves) {
    ExpectSamples(AnimationCurve(), {{-1, 0}, {0, 0}, {5, 0}}, "no keys");
    ExpectSamples(AnimationCurve({{2, 7, 1, 1}}), {{-1, 7}, {2, 7}, {5, 7}}, "one key");
    ExpectSamples(AnimationCurve::Linear(1, 4, 1, 9), {{0, 4}, {1, 4}, {3, 4}}, "linear of no length");
}

TEST(AnimationCurve, FactoriesMatchHandComputedValues) {
    // Hermite weights at s = 1/4: h00 = 0.84375, h10 = 0.140625, h01 = 0.15625, h11 = -0.046875.
    ExpectSamples(AnimationCurve::Linear(0, 1, 1, 0), {{0, 1}, {0.25f, 0.75f}, {0.5f, 0.5f}, {1, 0}},
                  "falling");
    // Over an interval of 2 the slope-5 tangents only stay straight when scaled by the interval.
    ExpectSamples(AnimationCurve::Linear(2, 10, 4, 20), {{2.5f, 12.5f}, {3, 15}, {3.5f, 17.5f}}, "wide");
    ExpectSamples(AnimationCurve::EaseInOut(0, 0, 1, 1), {{0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f}},
                  "ease");
    ExpectSamples(AnimationCurve::EaseInOut(0, 0, 2, 10), {{0.5f, 1.5625f}, {1, 5}}, "ease over 2");
    ExpectSamples(AnimationCurve::Constant(0, 1, 3), {{-5, 3}, {0.5f, 3}, {5, 3}}, "constant");
}

TEST(AnimationCurve, ClampsOutsideItsKeys) {
    ExpectSamples(AnimationCurve::Linear(0, 1, 1, 0), {{-1, 1}, {2, 0}}, "linear");
    // Steep tangents would carry the cubic far beyond the keys if it were extrapolated.
    ExpectSamples(AnimationCurve({{0, 0, 10, 10}, {1, 1, 10, 10}}), {{-3, 0}, {4, 1}}, "steep");
}

TEST(AnimationCurve, UsesTheLeavingAndArrivingTangentsOfEachSegment) {
    // Leaving slope 2 at 0, arriving flat at 1; s = 1/2: 0.125 * 2 + 0.5 * 1 = 0.75.
    ExpectSamples(AnimationCurve({{0, 0, -7, 2}, {1, 1, 0, 9}}), {{0.5f, 0.75f}}, "tangents");
    // Three keys with unequal intervals, flat tangents.
    AnimationCurve hill({{0, 0, 0, 0}, {1, 10, 0, 0}, {3, 0, 0, 0}});
    ExpectSamples(hill, {{0.25f, 1.5625f}, {1, 10}, {1.5f, 8.4375f}, {2, 5}, {3, 0}}, "hill");
}

TEST(AnimationCurve, SortsKeysAndSurvivesOddOnes) {
    ExpectSamples(AnimationCurve({{1, 1, 0, 0}, {0, 0, 0, 0}}), {{0.5f, 0.5f}}, "unsorted");
    // Two keys at one time make a jump; the later one rules from that time on.
    ExpectSamples(AnimationCurve({{0, 0, 0, 0}, {1, 0, 0, 0}, {1, 5, 0, 0}, {2, 5, 0, 0}}),
                  {{0.5f, 0}, {1, 5}, {1.5f, 5}}, "jump");
    const float inf = std::numeric_limits<float>::infinity();
    ExpectSamples(AnimationCurve({{0, 2, 0, inf}, {1, 6, 0, 0}}), {{0.5f, 2}, {0.99f, 2}, {1, 6}}, "stepped");
}

}  // namespace
