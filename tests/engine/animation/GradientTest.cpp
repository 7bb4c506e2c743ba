#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/Gradient.h"

using engine::Color;
using engine::Gradient;
using engine::GradientMode;
using engine::Vector3;

namespace {

::testing::AssertionResult ColorNear(const Color& got, const Color& want) {
    for (int i = 0; i < 4; ++i)
        if (std::fabs(got[i] - want[i]) > 1e-5f)
            return ::testing::AssertionFailure()
                   << "got (" << got.r << ", " << got.g << ", " << got.b << ", " << got.a << ")";
    return ::testing::AssertionSuccess();
}

struct Sample {
    float t;
    Color want;
};

void ExpectSamples(const Gradient& g, std::initializer_list<Sample> samples) {
    for (const auto& s : samples) EXPECT_TRUE(ColorNear(g.Evaluate(s.t), s.want)) << "at " << s.t;
}

const Vector3 kRed(1, 0, 0), kGreen(0, 1, 0), kBlue(0, 0, 1);

TEST(Gradient, DefaultIsOpaqueWhite) {
    ExpectSamples(Gradient(), {{-1, {1, 1, 1, 1}}, {0.5f, {1, 1, 1, 1}}, {2, {1, 1, 1, 1}}});
    Gradient empty;
    empty.SetKeys({}, {});
    ExpectSamples(empty, {{0.5f, {1, 1, 1, 1}}});
}

TEST(Gradient, BlendInterpolatesColourAndAlphaSeparately) {
    Gradient g;
    g.SetKeys({{kRed, 0}, {kBlue, 1}}, {{1, 0}, {0, 0.5f}});
    ExpectSamples(g, {
                         {0.25f, {0.75f, 0, 0.25f, 0.5f}},
                         {0.75f, {0.25f, 0, 0.75f, 0}},  // past the last alpha key
                         {-1, {1, 0, 0, 1}},             // t clamps to [0, 1]
                         {2, {0, 0, 1, 0}},
                     });
    // Keys inside the range hold their value out to the ends; given out of order.
    g.SetKeys({{kRed, 0.6f}, {kGreen, 0.2f}}, {{0.5f, 0.5f}});
    ExpectSamples(g, {{0.1f, {0, 1, 0, 0.5f}}, {0.4f, {0.5f, 0.5f, 0, 0.5f}}, {0.8f, {1, 0, 0, 0.5f}}});
}

TEST(Gradient, FixedTakesTheFirstKeyAtOrAfterT) {
    Gradient g;
    g.mode = GradientMode::Fixed;
    g.SetKeys({{kRed, 0.2f}, {kGreen, 0.6f}, {kBlue, 0.8f}}, {{0.25f, 0.5f}, {0.75f, 1}});
    ExpectSamples(g, {
                         {0, {1, 0, 0, 0.25f}},
                         {0.2f, {1, 0, 0, 0.25f}},
                         {0.21f, {0, 1, 0, 0.25f}},
                         {0.6f, {0, 1, 0, 0.75f}},
                         {0.7f, {0, 0, 1, 0.75f}},
                         {0.9f, {0, 0, 1, 0.75f}},  // past the last key
                     });
}

}  // namespace
