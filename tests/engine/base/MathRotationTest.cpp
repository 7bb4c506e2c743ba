#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/MathAssert.h"
#include "engine/base/MathUtil.h"

using namespace engine;
using testing_support::RotationNear;
using testing_support::VecNear;

namespace {

const float h = std::sqrt(0.5f);
const Quaternion kIdentity(1, 0, 0, 0);
const Quaternion kYaw90(h, 0, h, 0);  // glm order: w, x, y, z

TEST(MathRotation, EulerAppliesZThenXThenY) {
    const struct {
        Vector3 euler;
        Quaternion q;  // w, x, y, z
    } cases[] = {
        {{0, 0, 0}, {1, 0, 0, 0}},
        {{90, 0, 0}, {h, h, 0, 0}},
        {{0, 90, 0}, {h, 0, h, 0}},
        {{0, 0, 90}, {h, 0, 0, h}},
        {{0, 90, 90}, {0.5f, 0.5f, 0.5f, 0.5f}},   // Qy * Qz; Qz * Qy would give x = -0.5
        {{90, 90, 0}, {0.5f, 0.5f, 0.5f, -0.5f}},  // Qy * Qx
        {{90, 0, 90}, {0.5f, 0.5f, -0.5f, 0.5f}},  // Qx * Qz
        {{0, 450, 0}, {h, 0, h, 0}},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(RotationNear(Euler(c.euler), c.q)) << c.euler.x << ", " << c.euler.y << ", " << c.euler.z;
}

TEST(MathRotation, AxesAreLeftHandedYUpZForward) {
    EXPECT_TRUE(VecNear(Forward(Euler(0, 90, 0)), Vector3(1, 0, 0)));  // turning right faces +X
    EXPECT_TRUE(VecNear(Right(Euler(0, 90, 0)), Vector3(0, 0, -1)));
    EXPECT_TRUE(VecNear(Forward(Euler(90, 0, 0)), Vector3(0, -1, 0)));  // positive pitch looks down
    EXPECT_TRUE(VecNear(Forward(Euler(-30, 0, 0)), Vector3(0, 0.5f, std::sqrt(0.75f))));
    EXPECT_TRUE(VecNear(Up(Euler(0, 0, 90)), Vector3(-1, 0, 0)));
    // Roll happens first, in the object's own frame: yaw 90 then roll 90 leaves right pointing up.
    EXPECT_TRUE(VecNear(Forward(Euler(0, 90, 90)), Vector3(1, 0, 0)));
    EXPECT_TRUE(VecNear(Right(Euler(0, 90, 90)), Vector3(0, 1, 0)));
    EXPECT_TRUE(RotationNear(AngleAxis(90, Vector3(0, 2, 0)), kYaw90));
    EXPECT_TRUE(RotationNear(AngleAxis(90, Vector3(0, 0, 0)), kIdentity));
}

TEST(MathRotation, EulerAnglesReadBackInZeroTo360) {
    const struct {
        Vector3 in, out;
    } cases[] = {
        {{30, 40, 50}, {30, 40, 50}},
        {{-30, 0, 0}, {330, 0, 0}},
        {{0, 400, 0}, {0, 40, 0}},
        {{0, -90, 0}, {0, 270, 0}},
        {{10, 20, -690}, {10, 20, 30}},
        {{-10, -20, -30}, {350, 340, 330}},
        {{0, 0, -0.5f}, {0, 0, 359.5f}},
        {{180, 0, 0}, {0, 180, 180}},  // X reads back in [0, 90] or [270,
                                       // 360)
        {{120, 0, 0}, {60, 180, 180}},
        {{90, 30, 0}, {90, 30, 0}},  // gimbal lock: Z reads 0, Y takes Y - Z
        {{90, 30, 20}, {90, 10, 0}},
        {{-90, 30, 20}, {270, 50, 0}},  // at X = -90, Y takes Y + Z
        {{270, 0, 45}, {270, 45, 0}},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(VecNear(EulerAngles(Euler(c.in)), c.out, 2e-3f))
            << c.in.x << ", " << c.in.y << ", " << c.in.z;

    Vector3 tiny = EulerAngles(Euler(0, -1e-5f, 0));  // rounds to 360 in float if not caught
    EXPECT_GE(tiny.y, 0.0f);
    EXPECT_LT(tiny.y, 360.0f);
}

TEST(MathRotation, EulerAnglesRebuildTheSameRotation) {
    // Including the band around the gimbal where Y and Z are no longer apart.
    const float xs[] = {-170,  -95,    -90,     -89.99f, -45,     0,     10, 89,
                        89.9f, 89.99f, 89.999f, 90,      90.001f, 90.1f, 135};
    const float ys[] = {-120, 0, 33, 181};
    const float zs[] = {-60, 0, 17, 250};
    for (float x : xs)
        for (float y : ys)
            for (float z : zs) {
                Quaternion q = Euler(x, y, z);
                Vector3 e = EulerAngles(q);
                for (int i = 0; i < 3; ++i) {
                    EXPECT_GE(e[i], 0.0f);
                    EXPECT_LT(e[i], 360.0f);
                }
                EXPECT_TRUE(RotationNear(Euler(e), q, 1e-5f)) << x << ", " << y << ", " << z;
            }
}

TEST(MathRotation, LerpIsANormalisedComponentBlend) {
    const Quaternion y170 = Euler(0, 170, 0), yMinus170 = Euler(0, -170, 0);  // dot < 0: the flip case
    const struct {
        const char* what;
        Quaternion got, want;
    } cases[] = {
        {"half", Lerp(kIdentity, kYaw90, 0.5f), {0.9238795f, 0, 0.3826834f, 0}},
        {"quarter is 21.6 degrees, not 22.5", Lerp(kIdentity, kYaw90, 0.25f), {0.9822903f, 0, 0.1873656f, 0}},
        {"clamped above", Lerp(kIdentity, kYaw90, 1.5f), kYaw90},
        {"clamped below", Lerp(kIdentity, kYaw90, -1.0f), kIdentity},
        {"unclamped", LerpUnclamped(kIdentity, kYaw90, 2.0f), {0.2810846f, 0, 0.9596830f, 0}},
        {"negated target goes the short way", Lerp(kIdentity, -kYaw90, 0.5f), {0.9238795f, 0, 0.3826834f, 0}},
        {"across the sign flip", Lerp(y170, yMinus170, 0.5f), {0, 0, 1, 0}},
        {"slerp quarter is 22.5 degrees", Slerp(kIdentity, kYaw90, 0.25f), {0.9807853f, 0, 0.1950903f, 0}},
        {"slerp across the sign flip", Slerp(y170, yMinus170, 0.5f), {0, 0, 1, 0}},
        {"slerp clamped", Slerp(kIdentity, kYaw90, 2.0f), kYaw90},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(RotationNear(c.got, c.want)) << c.what;
        EXPECT_NEAR(glm::length(c.got), 1.0f, 1e-6f) << c.what;
    }
}

TEST(MathRotation, RotateTowardsStepsAlongTheShortArcAndLandsExactly) {
    EXPECT_TRUE(RotationNear(RotateTowards(kIdentity, kYaw90, 30), Euler(0, 30, 0)));
    EXPECT_TRUE(RotationNear(RotateTowards(kIdentity, kYaw90, 0), kIdentity));
    EXPECT_TRUE(RotationNear(RotateTowards(Euler(0, 170, 0), Euler(0, -170, 0), 10), Euler(0, 180, 0)));

    // Within reach, and overshooting, give the target itself, bit for bit.
    const Quaternion target = Euler(10, 75, -20);
    for (float step : {Angle(kIdentity, target), 1000.0f}) {
        Quaternion q = RotateTowards(kIdentity, target, step);
        EXPECT_EQ(q.x, target.x);
        EXPECT_EQ(q.y, target.y);
        EXPECT_EQ(q.z, target.z);
        EXPECT_EQ(q.w, target.w);
    }

    // Frame by frame at 7 degrees: 84 degrees after 12 steps, the target itself on the 13th.
    Quaternion q = kIdentity;
    for (int i = 0; i < 12; ++i) q = RotateTowards(q, kYaw90, 7);
    EXPECT_NEAR(Angle(q, kYaw90), 6.0f, 1e-3f);
    q = RotateTowards(q, kYaw90, 7);
    EXPECT_EQ(q, kYaw90);
}

TEST(MathRotation, AngleBetweenRotations) {
    EXPECT_NEAR(Angle(kIdentity, kYaw90), 90.0f, 1e-4f);
    EXPECT_NEAR(Angle(Euler(0, 170, 0), Euler(0, -170, 0)), 20.0f, 1e-3f);
    EXPECT_NEAR(Angle(kIdentity, -kIdentity), 0.0f, 1e-6f);
    EXPECT_NEAR(Angle(kIdentity, Euler(0, 0.01f, 0)), 0.01f, 1e-5f);  // small angles stay precise
    EXPECT_NEAR(Angle(Euler(0, 0, 0), Euler(180, 0, 0)), 180.0f, 1e-4f);
}

TEST(MathRotation, SameRotationUsesTheReachedTolerance) {
    EXPECT_TRUE(SameRotation(kIdentity, Euler(0, 0.1f, 0)));   // dot = cos(0.05 deg) = 0.99999962
    EXPECT_FALSE(SameRotation(kIdentity, Euler(0, 0.2f, 0)));  // dot = cos(0.1 deg) = 0.99999848
}

TEST(MathRotation, LookRotationBuildsTheLeftHandedFrame) {
    const struct {
        const char* what;
        Vector3 forward, up;
        Quaternion want;
    } cases[] = {
        {"ahead", {0, 0, 1}, {0, 1, 0}, kIdentity},
        {"right is 90 about Y", {1, 0, 0}, {0, 1, 0}, Euler(0, 90, 0)},
        {"left", {-1, 0, 0}, {0, 1, 0}, Euler(0, 270, 0)},
        {"behind", {0, 0, -1}, {0, 1, 0}, Euler(0, 180, 0)},
        {"any length", {5, 0, 5}, {0, 1, 0}, Euler(0, 45, 0)},
        {"down and ahead", {0, -1, 1}, {0, 1, 0}, Euler(45, 0, 0)},
        {"straight up", {0, 1, 0}, {0, 1, 0}, Euler(270, 0, 0)},
        {"straight down", {0, -1, 0}, {0, 1, 0}, Euler(90, 0, 0)},
        {"rolled by up", {0, 0, 1}, {1, 0, 0}, Euler(0, 0, 270)},
        {"zero forward", {0, 0, 0}, {0, 1, 0}, kIdentity},
        {"zero up", {1, 0, 0}, {0, 0, 0}, Euler(0, 90, 0)},
    };
    for (const auto& c : cases) EXPECT_TRUE(RotationNear(LookRotation(c.forward, c.up), c.want)) << c.what;

    // A slanted up is straightened against forward.
    Quaternion q = LookRotation(Vector3(1, 0, 0), Vector3(0, 1, 1));
    EXPECT_TRUE(VecNear(Forward(q), Vector3(1, 0, 0)));
    EXPECT_TRUE(VecNear(Up(q), Vector3(0, h, h)));
    EXPECT_TRUE(VecNear(Forward(LookRotation(Vector3(0, 1, 0))), Vector3(0, 1, 0)));
    EXPECT_TRUE(VecNear(Up(LookRotation(Vector3(0, 1, 0))), Vector3(0, 0, -1)));
}

TEST(MathRotation, TransformPointAppliesScaleThenRotationThenPosition) {
    // Turned 90 to the right, the local +X (doubled by scale) points backwards.
    EXPECT_TRUE(VecNear(TransformPoint(Vector3(1, 2, 3), Euler(0, 90, 0), Vector3(2, 2, 2), Vector3(1, 0, 0)),
                        Vector3(1, 2, 1)));
    EXPECT_TRUE(VecNear(TransformPoint(Vector3(0, 0, 0), kIdentity, Vector3(1, 3, 1), Vector3(0, 1, 0)),
                        Vector3(0, 3, 0)));
}

}  // namespace
