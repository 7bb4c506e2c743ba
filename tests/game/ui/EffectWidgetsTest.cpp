#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/BouncyNumberUpdate.h"
#include "game/ui/PulseText.h"
#include "game/ui/RainbowText.h"
#include "game/ui/ScoreRiser.h"

using namespace engine;

namespace {
constexpr double kStep = 1.0 / 60.0;

void Steps(Runtime& rt, int n) {
    for (int i = 0; i < n; ++i) rt.Step(kStep);
}

TEST(ScoreRiser, RisesWithClampedScaleAndRestartsWhenReused) {
    Runtime rt;
    GameObject* o = GameObject::Create("miss");
    auto* r = o->AddComponent<RectTransform>();
    Text* label = o->AddComponent<Text>();
    auto* riser = o->AddComponent<game::ScoreRiser>();
    riser->riseTime = 0.5f;
    riser->scaleCurve = AnimationCurve::Linear(0, 0, 1, 2);  // clamped to 1 from halfway
    riser->InitializeRiser({10, 20}, "Miss", 64);
    EXPECT_EQ(label->text, "Miss");
    EXPECT_EQ(label->fontSize, 64);
    struct Case {
        int frames;
        float y, scale;
    };
    const Case cases[] = {{6, 20 + 150 * 0.2f, 0.4f}, {21, 20 + 150 * 0.7f, 1.0f}};
    int stepped = 0;
    for (const Case& c : cases) {
        for (; stepped < c.frames; ++stepped) rt.Step(kStep);
        EXPECT_NEAR(r->anchoredPosition.y, c.y, 1e-3f) << c.frames;
        EXPECT_FLOAT_EQ(r->anchoredPosition.x, 10.0f);
        EXPECT_NEAR(o->transform().localScale().x, c.scale, 1e-4f) << c.frames;
    }
    riser->InitializeRiser({0, 0}, "Miss", 64);  // while running: the timer starts over
    rt.Step(kStep);
    EXPECT_NEAR(r->anchoredPosition.y, 150.0f / 30.0f, 1e-3f);
    Steps(rt, 31);
    EXPECT_FALSE(riser->runningCR);
}

TEST(ScoreRiser, WithoutTextOrRectItIsDestroyed) {
    Runtime rt;
    GameObject* o = GameObject::Create("broken");
    o->AddComponent<RectTransform>();
    Ref<GameObject> ref(o);
    o->AddComponent<game::ScoreRiser>()->InitializeRiser({0, 0}, "Miss", 64);
    rt.Step(kStep);
    EXPECT_FALSE(ref);
}

TEST(BouncyNumberUpdate, BouncesOnChangeAndSettles) {
    Runtime rt;
    Text* label = GameObject::Create("percent")->AddComponent<Text>();
    auto* bouncy = GameObject::Create("stand")->AddComponent<game::BouncyNumberUpdate>();
    bouncy->number = label;
    label->transform().SetLocalScale(glm::vec3(0.5f));
    bouncy->UpdateNumber(100);  // the number already shown: nothing happens
    EXPECT_FALSE(bouncy->showNumber);
    EXPECT_EQ(label->text, "");
    rt.Step(kStep);  // hidden: shrinks towards zero at 2 per second (as a vector length)
    EXPECT_NEAR(glm::length(label->transform().localScale()), glm::length(glm::vec3(0.5f)) - 2.0f / 60.0f,
                1e-5f);

    bouncy->UpdateNumber(40);
    EXPECT_TRUE(bouncy->showNumber);
    EXPECT_EQ(label->text, "40%");
    EXPECT_EQ(label->transform().localScale(), glm::vec3(1.1f));
    Steps(rt, 6);  // 0.17 of length back to rest, which is less than 0.2
    EXPECT_EQ(label->transform().localScale(), glm::vec3(1.0f));
    bouncy->SetShowNumber(false);
    Steps(rt, 60);
    EXPECT_EQ(label->transform().localScale(), glm::vec3(0.0f));
}

TEST(PulseText, FadesTowardsTransparentAlongTheCurve) {
    Runtime rt;
    GameObject* o = GameObject::Create("pulse");
    o->SetActive(false);
    Text* label = o->AddComponent<Text>();
    label->color = {1, 0.5f, 0, 0.8f};
    auto* pulse = o->AddComponent<game::PulseText>();
    pulse->text = label;
    pulse->pulseTime = 0.5f;
    pulse->pulseCurve = AnimationCurve::Linear(0, 0, 1, 2);
    o->SetActive(true);
    EXPECT_EQ(pulse->colorB, glm::vec4(1, 0.5f, 0, 0));
    Steps(rt, 6);  // 0.1 s: curve 0.4
    EXPECT_NEAR(label->color.a, 0.8f * 0.6f, 1e-4f);
    EXPECT_FLOAT_EQ(label->color.r, 1.0f);
    Steps(rt, 12);  // 0.3 s: curve 1.2, clamped
    EXPECT_NEAR(label->color.a, 0.0f, 1e-6f);
}

TEST(RainbowText, PositionsPingPongAlongTheText) {
    struct Case {
        float time;
        int index;
        float expected;
    };
    const Case cases[] = {{0, 0, 0},    {0, 3, 3 / 7.0f},    {1, 3, 5 / 7.0f},
                          {2, 3, 1.0f}, {2.5f, 3, 6 / 7.0f}, {0, 9, 5 / 7.0f}};
    for (const Case& c : cases)
        EXPECT_NEAR(game::RainbowText::GradientPosition(c.time, c.index), c.expected, 1e-6f)
            << c.time << c.index;
}

TEST(RainbowText, ColoursEveryCornerFromTheGradient) {
    Runtime rt;
    GameObject* o = GameObject::Create("rainbow");
    o->SetActive(false);
    Text* label = o->AddComponent<Text>();
    label->text = "ab";
    auto* rainbow = o->AddComponent<game::RainbowText>();
    rainbow->m_TextComponent = label;
    rainbow->refreshSpeed = 0.25f;
    // Red at 0 to blue at 1.
    rainbow->colorGradient.SetKeys({{{1, 0, 0}, 0.0f}, {{0, 0, 1}, 1.0f}}, {});
    o->SetActive(true);
    // At time 0 character 1 sits at 1/7: red 6/7 and blue 1/7, in 8-bit channels.
    const Color32 expected = ToColor32({6 / 7.0f, 0, 1 / 7.0f, 1});
    for (const Color32& corner : label->vertexColors(1)) EXPECT_EQ(corner, expected);
    EXPECT_EQ(label->vertexColors(0)[2], Color32(255, 0, 0, 255));
}

}  // namespace
