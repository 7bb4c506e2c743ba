#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>

#include "engine/base/MathAssert.h"
#include "engine/base/MathUtil.h"

using namespace engine;
using testing_support::VecNear;

namespace {

struct ScalarCase {
    const char* what;
    std::function<float()> run;
    float expected;
};

TEST(MathScalar, MatchesHandComputedValues) {
    const ScalarCase cases[] = {
        {"Clamp above", [] { return Clamp(5.0f, 0.0f, 3.0f); }, 3.0f},
        {"Clamp below", [] { return Clamp(-1.0f, 0.0f, 3.0f); }, 0.0f},
        {"Clamp inside", [] { return Clamp(2.0f, 0.0f, 3.0f); }, 2.0f},
        {"Clamp01 above", [] { return Clamp01(1.5f); }, 1.0f},
        {"Clamp01 below", [] { return Clamp01(-0.5f); }, 0.0f},
        {"Lerp quarter", [] { return Lerp(2.0f, 10.0f, 0.25f); }, 4.0f},
        {"Lerp past the end clamps", [] { return Lerp(2.0f, 10.0f, 1.5f); }, 10.0f},
        {"Lerp before the start clamps", [] { return Lerp(2.0f, 10.0f, -1.0f); }, 2.0f},
        {"LerpUnclamped past the end", [] { return LerpUnclamped(2.0f, 10.0f, 1.5f); }, 14.0f},
        {"LerpUnclamped before the start", [] { return LerpUnclamped(2.0f, 10.0f, -0.5f); }, -2.0f},
        {"InverseLerp", [] { return InverseLerp(2.0f, 10.0f, 4.0f); }, 0.25f},
        {"InverseLerp reversed", [] { return InverseLerp(10.0f, 2.0f, 4.0f); }, 0.75f},
        {"InverseLerp clamps", [] { return InverseLerp(2.0f, 10.0f, 12.0f); }, 1.0f},
        {"InverseLerp empty range", [] { return InverseLerp(5.0f, 5.0f, 5.0f); }, 0.0f},
        {"SmoothStep middle", [] { return SmoothStep(0.0f, 10.0f, 0.5f); }, 5.0f},
        {"SmoothStep quarter", [] { return SmoothStep(0.0f, 10.0f, 0.25f); }, 1.5625f},
        {"SmoothStep clamps", [] { return SmoothStep(0.0f, 10.0f, 2.0f); }, 10.0f},
        {"Repeat", [] { return Repeat(7.0f, 3.0f); }, 1.0f},
        {"Repeat negative", [] { return Repeat(-1.0f, 3.0f); }, 2.0f},
        {"Repeat at length", [] { return Repeat(3.0f, 3.0f); }, 0.0f},
        {"Repeat negative fraction", [] { return Repeat(-3.5f, 2.0f); }, 0.5f},
        {"PingPong rising", [] { return PingPong(1.5f, 2.0f); }, 1.5f},
        {"PingPong falling", [] { return PingPong(3.0f, 2.0f); }, 1.0f},
        {"PingPong back at 0", [] { return PingPong(4.0f, 2.0f); }, 0.0f},
        {"PingPong second lap", [] { return PingPong(5.0f, 2.0f); }, 1.0f},
        {"PingPong negative", [] { return PingPong(-1.0f, 2.0f); }, 1.0f},
        {"DeltaAngle across 0", [] { return DeltaAngle(10.0f, 350.0f); }, -20.0f},
        {"DeltaAngle across 0 upwards", [] { return DeltaAngle(350.0f, 10.0f); }, 20.0f},
        {"DeltaAngle half turn", [] { return DeltaAngle(0.0f, 180.0f); }, 180.0f},
        {"DeltaAngle minus half turn", [] { return DeltaAngle(0.0f, -180.0f); }, 180.0f},
        {"DeltaAngle more than a turn", [] { return DeltaAngle(0.0f, 540.0f); }, 180.0f},
        {"DeltaAngle same angle", [] { return DeltaAngle(30.0f, -330.0f); }, 0.0f},
        {"DeltaAngle short way back", [] { return DeltaAngle(0.0f, 190.0f); }, -170.0f},
        {"LerpAngle across 0", [] { return LerpAngle(350.0f, 10.0f, 0.5f); }, 360.0f},
        {"LerpAngle across 0 downwards", [] { return LerpAngle(10.0f, 350.0f, 0.5f); }, 0.0f},
        {"LerpAngle clamps", [] { return LerpAngle(0.0f, 90.0f, 2.0f); }, 90.0f},
        {"MoveTowards step", [] { return MoveTowards(0.0f, 10.0f, 3.0f); }, 3.0f},
        {"MoveTowards overshoot lands on target", [] { return MoveTowards(0.0f, 10.0f, 12.0f); }, 10.0f},
        {"MoveTowards downwards", [] { return MoveTowards(10.0f, 0.0f, 4.0f); }, 6.0f},
        {"MoveTowards already there", [] { return MoveTowards(5.0f, 5.0f, 1.0f); }, 5.0f},
        {"MoveTowardsAngle across 0", [] { return MoveTowardsAngle(350.0f, 10.0f, 5.0f); }, 355.0f},
        {"MoveTowardsAngle reaches", [] { return MoveTowardsAngle(350.0f, 10.0f, 30.0f); }, 10.0f},
        {"MoveTowardsAngle across 0 downwards", [] { return MoveTowardsAngle(10.0f, 350.0f, 5.0f); }, 5.0f},
        {"MoveTowardsAngle short way", [] { return MoveTowardsAngle(0.0f, 370.0f, 5.0f); }, 5.0f},
        {"MoveTowardsAngle keeps target as given", [] { return MoveTowardsAngle(0.0f, 370.0f, 20.0f); },
         370.0f},
        {"Sign zero", [] { return Sign(0.0f); }, 1.0f},
        {"Sign negative", [] { return Sign(-2.0f); }, -1.0f},
        {"Sign positive", [] { return Sign(3.0f); }, 1.0f},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.run(), c.expected, 1e-5f) << c.what;
}

TEST(MathScalar, BlendsLandExactlyOnTheirEnds) {
    // Moving code compares with the target, so the last step must not be off by rounding.
    EXPECT_EQ(Lerp(0.1f, 0.7f, 1.0f), 0.7f);
    EXPECT_EQ(Lerp(0.1f, 0.7f, 5.0f), 0.7f);
    EXPECT_EQ(Lerp(0.1f, 0.7f, 0.0f), 0.1f);
    EXPECT_EQ(SmoothStep(0.3f, 0.9f, 1.0f), 0.9f);
    EXPECT_EQ(MoveTowards(0.1f, 0.7f, 0.6000001f), 0.7f);
    EXPECT_EQ(Lerp(Vector3(0.1f, 0.2f, 0.3f), Vector3(0.7f, 0.9f, 1.3f), 1.0f), Vector3(0.7f, 0.9f, 1.3f));
}

TEST(MathScalar, Approximately) {
    EXPECT_TRUE(Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Approximately(1.0f, 1.00001f));
    EXPECT_TRUE(Approximately(0.0f, 0.0f));
    EXPECT_TRUE(Approximately(1e6f, 1e6f + 0.5f));  // relative to the size
    EXPECT_FALSE(Approximately(0.0f, 1e-30f));
}

TEST(MathScalar, RoundToIntTakesHalvesToEven) {
    const struct {
        float in;
        int out;
    } cases[] = {
        {2.5f, 2},
        {3.5f, 4},
        {-2.5f, -2},
        {-3.5f, -4},
        {0.5f, 0},
        {1.5f, 2},
        {-0.5f, 0},
        {2.4999f, 2},
        {2.5001f, 3},
        {-1.2f, -1},
        {8388609.0f, 8388609},
        {1e20f, INT_MAX},
        {-1e20f, INT_MIN},
    };
    for (const auto& c : cases) EXPECT_EQ(RoundToInt(c.in), c.out) << c.in;
    EXPECT_EQ(RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(MathVector, MoveTowardsStepsAndStopsExactly) {
    Vector3 from(0, 0, 0), to(3, 4, 0);  // 5 apart
    EXPECT_TRUE(VecNear(MoveTowards(from, to, 2.0f), Vector3(1.2f, 1.6f, 0)));
    EXPECT_EQ(MoveTowards(from, to, 5.0f), to);
    EXPECT_EQ(MoveTowards(from, to, 10.0f), to);
    EXPECT_EQ(MoveTowards(to, to, 1.0f), to);

    // Frame by frame at 1.5 per step: 1.5, 3, 4.5, then exactly the target.
    Vector3 p = from;
    int steps = 0;
    while (p != to && steps < 10) {
        p = MoveTowards(p, to, 1.5f);
        ++steps;
    }
    EXPECT_EQ(steps, 4);
    Vector2 flat = MoveTowards(Vector2(0, 0), Vector2(0, -2), 0.5f);
    EXPECT_NEAR(flat.x, 0.0f, 1e-6f);
    EXPECT_NEAR(flat.y, -0.5f, 1e-6f);
}

TEST(MathVector, BlendsAndMagnitudes) {
    EXPECT_TRUE(VecNear(Lerp(Vector3(0, 0, 0), Vector3(2, 4, 6), 0.5f), Vector3(1, 2, 3)));
    EXPECT_EQ(Lerp(Vector3(0, 0, 0), Vector3(2, 4, 6), 2.0f), Vector3(2, 4, 6));
    EXPECT_TRUE(VecNear(LerpUnclamped(Vector3(0, 0, 0), Vector3(2, 4, 6), 1.5f), Vector3(3, 6, 9)));
    Color c = Lerp(Color(1, 0, 0, 1), Color(0, 0, 1, 0), 0.25f);
    EXPECT_NEAR(c.r, 0.75f, 1e-6f);
    EXPECT_NEAR(c.a, 0.75f, 1e-6f);

    EXPECT_TRUE(VecNear(ClampMagnitude(Vector3(3, 4, 0), 2.5f), Vector3(1.5f, 2, 0)));
    EXPECT_EQ(ClampMagnitude(Vector3(3, 4, 0), 10.0f), Vector3(3, 4, 0));

    EXPECT_TRUE(VecNear(ProjectOnPlane(Vector3(1, 2, 3), Vector3(0, 1, 0)), Vector3(1, 0, 3)));
    EXPECT_TRUE(VecNear(ProjectOnPlane(Vector3(1, 2, 3), Vector3(0, 2, 0)), Vector3(1, 0, 3)));
    EXPECT_TRUE(VecNear(ProjectOnPlane(Vector3(1, 1, 0), Vector3(1, 1, 0)), Vector3(0, 0, 0)));
    EXPECT_EQ(ProjectOnPlane(Vector3(1, 2, 3), Vector3(0, 0, 0)), Vector3(1, 2, 3));
}

TEST(MathVector, AngleBetweenDirections) {
    const struct {
        Vector3 a, b;
        float degrees;
    } cases[] = {
        {{1, 0, 0}, {0, 1, 0}, 90},
        {{1, 0, 0}, {-1, 0, 0}, 180},
        {{1, 0, 0}, {1, 1, 0}, 45},
        {{2, 0, 0}, {0, 0, 5}, 90},
        {{1, 0, 0}, {1, 0, 0}, 0},
        {{0, 0, 0}, {1, 0, 0}, 0},
        {{1, 0, 0}, {1, 0.001f, 0}, 0.0572958f},
    };
    for (const auto& c : cases) EXPECT_NEAR(Angle(c.a, c.b), c.degrees, 1e-4f) << c.b.x << "," << c.b.y;
}

TEST(MathVector, SlerpTurnsDirectionAndBlendsLength) {
    const float h = std::sqrt(0.5f);
    EXPECT_TRUE(VecNear(Slerp(Vector3(1, 0, 0), Vector3(0, 0, 1), 0.5f), Vector3(h, 0, h)));
    EXPECT_TRUE(VecNear(Slerp(Vector3(2, 0, 0), Vector3(0, 4, 0), 0.5f), Vector3(3 * h, 3 * h, 0)));
    EXPECT_TRUE(VecNear(Slerp(Vector3(2, 0, 0), Vector3(0, 4, 0), 3.0f), Vector3(0, 4, 0)));
    EXPECT_TRUE(VecNear(Slerp(Vector3(2, 0, 0), Vector3(4, 0, 0), 0.5f), Vector3(3, 0, 0)));
    // Opposite directions: halfway is some direction at right angles, still unit length.
    Vector3 mid = Slerp(Vector3(1, 0, 0), Vector3(-1, 0, 0), 0.5f);
    EXPECT_NEAR(glm::length(mid), 1.0f, 1e-5f);
    EXPECT_NEAR(mid.x, 0.0f, 1e-5f);
}

TEST(MathVector, SamePositionUsesTheReachedTolerance) {
    EXPECT_TRUE(SamePosition(Vector3(1, 2, 3), Vector3(1, 2, 3.000009f)));  // 8.1e-11 apart, squared
    EXPECT_FALSE(SamePosition(Vector3(0, 0, 0), Vector3(0, 0, 1.1e-5f)));   // 1.21e-10
}

}  // namespace
