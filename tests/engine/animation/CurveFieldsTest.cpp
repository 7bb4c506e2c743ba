#include <gtest/gtest.h>

#include "PathFields.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Gradient.h"

using engine::AnimationCurve;
using engine::Gradient;
using engine::GradientMode;
using testing_support::PathFields;

namespace {

TEST(CurveFields, ContentKeysInAnyOrderEvaluateAsSorted) {
    PathFields f;
    f.sizes["keys"] = 3;
    f.values = {
        {"keys[0].time", 1.0f},  {"keys[0].value", 10.0f},     {"keys[1].time", 0.0f},
        {"keys[1].value", 0.0f}, {"keys[1].outTangent", 2.0f}, {"keys[2].time", 3.0f},
        {"keys[2].value", 0.0f},
    };
    AnimationCurve curve;
    curve.VisitFields(f);
    EXPECT_EQ(f.seen[0], "keys:array");
    EXPECT_EQ(f.seen[2], "keys[0].time:float");
    EXPECT_EQ(f.seen[5], "keys[0].outTangent:float");
    ASSERT_EQ(curve.Keys().size(), 3u);
    EXPECT_EQ(curve.Keys()[0].outTangent, 2.0f);
    // Hermite at s = 1/2 of the first segment: 0.125 * 2 + 0.5 * 10; then the flat hill from 10 to 0.
    EXPECT_NEAR(curve.Evaluate(0.5f), 5.25f, 1e-5f);
    EXPECT_NEAR(curve.Evaluate(2.0f), 5.0f, 1e-5f);
}

TEST(GradientFields, ModeAndKeysFromContent) {
    PathFields f;
    f.sizes = {{"colorKeys", 2}, {"alphaKeys", 1}};
    f.values = {
        {"mode", std::string("Fixed")}, {"colorKeys[0].color", glm::vec3(0, 0, 1)},
        {"colorKeys[0].time", 0.8f},    {"colorKeys[1].color", glm::vec3(1, 0, 0)},
        {"colorKeys[1].time", 0.2f},    {"alphaKeys[0].alpha", 0.5f},
        {"alphaKeys[0].time", 0.5f},
    };
    Gradient g;
    g.VisitFields(f);
    EXPECT_EQ(g.mode, GradientMode::Fixed);
    EXPECT_EQ(g.Evaluate(0.1f), engine::Color(1, 0, 0, 0.5f));
    EXPECT_EQ(g.Evaluate(0.5f), engine::Color(0, 0, 1, 0.5f));
    EXPECT_EQ(f.seen, (std::vector<std::string>{
                          "mode:enum", "colorKeys:array", "colorKeys[0]:record", "colorKeys[0].color:vec3",
                          "colorKeys[0].time:float", "colorKeys[1]:record", "colorKeys[1].color:vec3",
                          "colorKeys[1].time:float", "alphaKeys:array", "alphaKeys[0]:record",
                          "alphaKeys[0].alpha:float", "alphaKeys[0].time:float"}));

    // Fields left out keep the white, opaque default.
    Gradient plain;
    PathFields none;
    plain.VisitFields(none);
    EXPECT_EQ(plain.Evaluate(0.3f), engine::Color(1, 1, 1, 1));
}

}  // namespace
