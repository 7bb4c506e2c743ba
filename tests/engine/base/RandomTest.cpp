#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <vector>

#include "engine/base/Random.h"

using engine::Random;

namespace {

TEST(Random, ASeedGivesTheSameNumbersEverywhere) {
    // The standard Mersenne Twister's first outputs for seed 5489 are 3499211612, 581869302, 3890346734,
    // 3586334585, 545404204; scaled onto [0, 100) by multiply-shift they give these.
    Random::InitState(5489);
    std::vector<int> draws;
    for (int i = 0; i < 5; ++i) draws.push_back(Random::Range(0, 100));
    EXPECT_EQ(draws, (std::vector<int>{81, 13, 90, 83, 12}));

    Random::InitState(5489);
    EXPECT_FLOAT_EQ(Random::value(), 13668795.0f / 16777215.0f);  // the top 24 bits of 3499211612

    Random::InitState(7);
    float a = Random::value();
    engine::Vector3 p = Random::insideUnitSphere();
    Random::InitState(7);
    EXPECT_EQ(Random::value(), a);
    EXPECT_EQ(Random::insideUnitSphere(), p);
}

TEST(Random, FloatRangesIncludeBothEndsAndStayInside) {
    Random::InitState(1);
    EXPECT_EQ(Random::Range(3.0f, 3.0f), 3.0f);
    float low = 1.0f, high = 0.0f;
    for (int i = 0; i < 20000; ++i) {
        float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        low = std::min(low, v);
        high = std::max(high, v);
        float r = Random::Range(-2.0f, 5.0f);
        ASSERT_GE(r, -2.0f);
        ASSERT_LE(r, 5.0f);
        float reversed = Random::Range(5.0f, -2.0f);
        ASSERT_GE(reversed, -2.0f);
        ASSERT_LE(reversed, 5.0f);
    }
    EXPECT_LT(low, 0.001f);
    EXPECT_GT(high, 0.999f);
}

TEST(Random, IntRangesExcludeTheTop) {
    Random::InitState(2);
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) seen.insert(Random::Range(-2, 2));
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1}));
    for (int i = 0; i < 1000; ++i) {
        int v = Random::Range(INT_MIN, INT_MAX);  // the span does not fit an int
        ASSERT_LT(v, INT_MAX);
    }
}

TEST(Random, PointsFillTheirShapes) {
    Random::InitState(3);
    const int n = 20000;
    int innerBall = 0, innerDisc = 0, upper = 0;
    for (int i = 0; i < n; ++i) {
        engine::Vector3 b = Random::insideUnitSphere();
        ASSERT_LE(glm::length(b), 1.0f + 1e-6f);
        innerBall += glm::length(b) < 0.5f;
        engine::Vector3 s = Random::onUnitSphere();
        ASSERT_NEAR(glm::length(s), 1.0f, 1e-5f);
        upper += s.y > 0.0f;
        engine::Vector2 d = Random::insideUnitCircle();
        ASSERT_LE(glm::length(d), 1.0f + 1e-6f);
        innerDisc += glm::length(d) < 0.5f;
    }
    // Uniform spread: an eighth of the ball and a quarter of the disc lie within radius 0.5.
    EXPECT_NEAR(innerBall / double(n), 0.125, 0.015);
    EXPECT_NEAR(innerDisc / double(n), 0.25, 0.02);
    EXPECT_NEAR(upper / double(n), 0.5, 0.02);
}

}  // namespace
