#pragma once
// Near-equality checks for vectors and rotations, with readable failure messages.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/MathTypes.h"

namespace testing_support {

inline ::testing::AssertionResult VecNear(const engine::Vector3& actual, const engine::Vector3& expected,
                                          float tolerance = 1e-5f) {
    for (int i = 0; i < 3; ++i)
        if (!(std::fabs(actual[i] - expected[i]) <= tolerance))
            return ::testing::AssertionFailure()
                   << "got (" << actual.x << ", " << actual.y << ", " << actual.z << "), want (" << expected.x
                   << ", " << expected.y << ", " << expected.z << ")";
    return ::testing::AssertionSuccess();
}

// q and -q are the same rotation; compares components after matching their signs.
inline ::testing::AssertionResult RotationNear(const engine::Quaternion& actual,
                                               const engine::Quaternion& expected, float tolerance = 1e-5f) {
    float sign =
        (actual.x * expected.x + actual.y * expected.y + actual.z * expected.z + actual.w * expected.w) < 0.0f
            ? -1.0f
            : 1.0f;
    for (int i = 0; i < 4; ++i)
        if (!(std::fabs(sign * actual[i] - expected[i]) <= tolerance))
            return ::testing::AssertionFailure()
                   << "got (x " << actual.x << ", y " << actual.y << ", z " << actual.z << ", w " << actual.w
                   << "), want (x " << expected.x << ", y " << expected.y << ", z " << expected.z << ", w "
                   << expected.w << ")";
    return ::testing::AssertionSuccess();
}

}  // namespace testing_support
