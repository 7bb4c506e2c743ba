#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/ui/ArrowBounce.h"

using namespace engine;

namespace {

TEST(ArrowBounce, LoopsOverBounceTimeWithClampedLift) {
    Runtime rt;
    GameObject* o = GameObject::Create("arrow");
    o->SetActive(false);
    o->transform().SetLocalPosition({1, 2, 3});
    auto* arrow = o->AddComponent<game::ArrowBounce>();
    arrow->bounceTime = 0.5f;
    arrow->bounceHeight = {0, 10, 0};
    arrow->bounceCurve = AnimationCurve::Linear(0, 0, 1, 2);  // clamped to 1 from halfway
    arrow->xScaleCurve = AnimationCurve::Linear(0, 1, 1, 3);
    arrow->yScaleCurve = AnimationCurve::Constant(0, 1, 0.5f);
    o->SetActive(true);
    EXPECT_EQ(arrow->jumpLocalPos, glm::vec3(1, 12, 3));
    struct Case {
        int frames;  // total frames stepped at 1/60 s
        float sample, y, xScale;
    };
    const Case cases[] = {
        {6, 0.2f, 6.0f, 1.4f},    // 0.1 s
        {24, 0.8f, 12.0f, 2.6f},  // 0.4 s: lift clamped
        {36, 0.2f, 6.0f, 1.4f},   // 0.6 s: the second loop
    };
    int stepped = 0;
    for (const Case& c : cases) {
        for (; stepped < c.frames; ++stepped) rt.Step(1.0 / 60);
        EXPECT_NEAR(arrow->samplePos, c.sample, 1e-4f) << c.frames;
        EXPECT_NEAR(o->transform().localPosition().y, c.y, 1e-3f) << c.frames;
        EXPECT_NEAR(o->transform().localScale().x, c.xScale, 1e-3f) << c.frames;
        EXPECT_FLOAT_EQ(o->transform().localScale().y, 0.5f);
    }
}

}  // namespace
