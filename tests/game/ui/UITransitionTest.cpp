#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/content/Content.h"
#include "engine/content/ContentFolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UITransition.h"
#include "support/LogCapture.h"

using namespace engine;
using game::UITransition;

namespace {
constexpr double kStep = 1.0 / 60.0;

void Steps(Runtime& rt, int n) {
    for (int i = 0; i < n; ++i) rt.Step(kStep);
}

// An inactive element with a linear curve, ready to be shown by activation.
UITransition* MakeElement(const char* name, float time, Transform* parent = nullptr) {
    GameObject* o = GameObject::Create(name, parent);
    o->SetActive(false);
    o->AddComponent<RectTransform>();
    auto* t = o->AddComponent<UITransition>();
    t->transitionCurve = AnimationCurve::Linear(0, 0, 1, 1);
    t->transitionTime = time;
    return t;
}

float ScaleOf(const UITransition* t) {
    return t->transform().localScale().x;
}

TEST(UITransitionTotalTime, CountsChildrenShownAfterAndHiddenBefore) {
    struct Case {
        const char* what;
        bool waitBefore, waitAfter, show;
        float expected;
    };
    // Parent: 0.5 s with a 0.2 s start delay; children take 0.3 and 0.8 s; one entry is empty.
    const Case cases[] = {
        {"show after children", true, true, true, 1.5f},
        {"show with children", false, true, true, 0.7f},
        {"hide after children", true, true, false, 1.3f},
        {"hide with children", true, false, false, 0.5f},
    };
    for (const Case& c : cases) {
        Runtime rt;
        UITransition* parent = MakeElement("parent", 0.5f);
        parent->startDelay = 0.2f;
        parent->waitBeforeChildrenShow = c.waitBefore;
        parent->waitAfterChildrenHide = c.waitAfter;
        parent->childTransitions = {MakeElement("a", 0.3f), nullptr, MakeElement("b", 0.8f)};
        EXPECT_FLOAT_EQ(parent->TotalTransitionTime(c.show), c.expected) << c.what;
    }
}

TEST(UITransitionTotalTime, NestsGrandchildrenAndIsCachedPerDirection) {
    Runtime rt;
    UITransition* root = MakeElement("root", 0.25f);
    UITransition* mid = MakeElement("mid", 0.5f);
    UITransition* leaf = MakeElement("leaf", 1.0f);
    leaf->startDelay = 0.5f;
    mid->childTransitions = {leaf};
    root->childTransitions = {mid};
    EXPECT_FLOAT_EQ(root->TotalTransitionTime(true), 2.25f);   // delays count when showing
    EXPECT_FLOAT_EQ(root->TotalTransitionTime(false), 1.75f);  // but not when hiding
    leaf->transitionTime = 3.0f;
    EXPECT_FLOAT_EQ(root->TotalTransitionTime(true), 2.25f);
    EXPECT_FLOAT_EQ(root->CalculateTotalScalingTime(true), 2.25f);  // the children cached theirs too
}

TEST(UITransitionPose, EachKindAtGivenProgress) {
    struct Case {
        const char* what;
        UITransition::Transition kind;
        AnimationCurve curve;
        int frames;         // of a 0.4 s show
        float scale;        // expected local scale on every axis
        float spinDegrees;  // expected turn about local z after endRotation
    };
    const Case cases[] = {
        {"scale, linear, quarter", UITransition::Transition::Scale, AnimationCurve::Linear(0, 0, 1, 1), 6,
         0.25f, 0},
        {"scale, eased, quarter", UITransition::Transition::Scale, AnimationCurve::EaseInOut(0, 0, 1, 1), 6,
         0.15625f, 0},
        {"scale overshoots with its curve", UITransition::Transition::Scale,
         AnimationCurve({{0, 0, 0, 0}, {0.5f, 1.5f, 0, 0}, {1, 1, 0, 0}}), 12, 1.5f, 0},
        {"spin-pop, eighth", UITransition::Transition::SpinPop, AnimationCurve::Linear(0, 0, 1, 1), 3, 0.2f,
         90},
        {"spin-pop, half", UITransition::Transition::SpinPop, AnimationCurve::Linear(0, 0, 1, 1), 12, 0.5f,
         360},
    };
    const glm::quat rest = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
    for (const Case& c : cases) {
        Runtime rt;
        GameObject* o = GameObject::Create(c.what);
        o->SetActive(false);
        o->transform().SetLocalRotation(rest);
        o->AddComponent<RectTransform>();
        auto* t = o->AddComponent<UITransition>();
        t->transition = c.kind;
        t->transitionCurve = c.curve;
        t->transitionTime = 0.4f;
        o->SetActive(true);
        Steps(rt, c.frames);
        EXPECT_NEAR(ScaleOf(t), c.scale, 1e-4f) << c.what;
        EXPECT_NEAR(t->timer, c.frames * kStep, 1e-5) << c.what;
        if (c.kind == UITransition::Transition::SpinPop) {
            const glm::quat expected = rest * glm::angleAxis(glm::radians(c.spinDegrees), glm::vec3(0, 0, 1));
            EXPECT_NEAR(std::abs(glm::dot(t->transform().localRotation(), expected)), 1.0f, 1e-5f) << c.what;
        }
    }
}

TEST(UITransitionPose, FinishedShowIsFullSizeAtRestAndHideDeactivates) {
    Runtime rt;
    GameObject* o = GameObject::Create("pop");
    o->SetActive(false);
    const glm::quat rest = glm::angleAxis(glm::radians(45.0f), glm::vec3(1, 0, 0));
    o->transform().SetLocalRotation(rest);
    o->AddComponent<RectTransform>();
    auto* t = o->AddComponent<UITransition>();
    t->transition = UITransition::Transition::SpinPop;
    t->transitionCurve = AnimationCurve::Linear(0, 0, 1, 1);
    t->transitionTime = 0.2f;
    o->SetActive(true);
    Steps(rt, 14);
    EXPECT_FALSE(t->inProgress);
    EXPECT_EQ(t->transform().localScale(), glm::vec3(1.0f));  // not popInScale
    EXPECT_NEAR(std::abs(glm::dot(t->transform().localRotation(), rest)), 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(t->timer, 0.2f);
    t->HideUIElement();
    Steps(rt, 14);
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(t->transform().localScale(), glm::vec3(0.0f));
}

TEST(UITransitionSequence, ReversalTurnsAroundFromCurrentSize) {
    Runtime rt;
    UITransition* t = MakeElement("panel", 0.5f);
    t->gameObject().SetActive(true);
    Steps(rt, 15);
    EXPECT_NEAR(ScaleOf(t), 0.5f, 1e-4f);
    t->HideUIElement();
    Steps(rt, 1);  // the frame the running sequence notices the new direction
    EXPECT_NEAR(ScaleOf(t), 0.5f, 1e-4f);
    Steps(rt, 6);
    EXPECT_NEAR(ScaleOf(t), 0.3f, 1e-4f);
    t->ShowUIElement();  // and back again
    Steps(rt, 7);
    EXPECT_NEAR(ScaleOf(t), 0.5f, 1e-4f);
    EXPECT_TRUE(t->gameObject().activeSelf());
}

TEST(UITransitionSequence, ZeroTimeShowsAndHidesInTheStartingFrame) {
    Runtime rt;
    UITransition* t = MakeElement("instant", 0.0f);
    t->gameObject().SetActive(true);
    EXPECT_FALSE(t->inProgress);
    EXPECT_EQ(ScaleOf(t), 1.0f);
    t->HideUIElement();
    EXPECT_FALSE(t->gameObject().activeSelf());
}

TEST(UITransitionSequence, StartDelayHoldsTheAnimation) {
    Runtime rt;
    UITransition* t = MakeElement("late", 0.5f);
    t->startDelay = 0.1f;
    t->gameObject().SetActive(true);
    Steps(rt, 6);  // the delay is over in this frame; the animation starts at zero
    EXPECT_EQ(ScaleOf(t), 0.0f);
    Steps(rt, 15);
    EXPECT_NEAR(ScaleOf(t), 0.5f, 1e-4f);
}

TEST(UITransitionSequence, ReshowingAnimatesInFromNothing) {
    Runtime rt;
    UITransition* t = MakeElement("again", 0.5f);
    t->gameObject().SetActive(true);
    Steps(rt, 40);
    ASSERT_EQ(ScaleOf(t), 1.0f);
    t->gameObject().SetActive(false);
    t->gameObject().SetActive(true);
    EXPECT_EQ(ScaleOf(t), 0.0f);
    EXPECT_TRUE(t->inProgress);
}

TEST(UITransitionSequence, ShowOnStartOnlyTheFirstTime) {
    Runtime rt;
    UITransition* t = MakeElement("badge", 0.5f);
    t->showOnStart = true;
    t->gameObject().SetActive(true);
    EXPECT_EQ(ScaleOf(t), 1.0f);
    EXPECT_TRUE(t->showedAtStart);
    Steps(rt, 2);
    t->gameObject().SetActive(false);
    t->gameObject().SetActive(true);
    EXPECT_EQ(ScaleOf(t), 0.0f);
}

TEST(UITransitionSequence, OneWayElements) {
    Runtime rt;
    UITransition* showOnly = MakeElement("showOnly", 0.5f);
    showOnly->whenTo = UITransition::WhenTo::Show;
    showOnly->gameObject().SetActive(true);
    Steps(rt, 40);
    showOnly->HideUIElement();
    EXPECT_FALSE(showOnly->gameObject().activeSelf());

    UITransition* hideOnly = MakeElement("hideOnly", 0.5f);
    hideOnly->whenTo = UITransition::WhenTo::Hide;
    hideOnly->gameObject().SetActive(true);  // enabling shows it at once
    EXPECT_EQ(ScaleOf(hideOnly), 1.0f);
    Steps(rt, 1);
    EXPECT_FALSE(hideOnly->inProgress);
    hideOnly->HideUIElement();
    Steps(rt, 15);
    EXPECT_NEAR(ScaleOf(hideOnly), 0.5f, 1e-4f);
    hideOnly->ShowUIElement();  // snaps back without a sequence of its own
    EXPECT_EQ(ScaleOf(hideOnly), 1.0f);
}

TEST(UITransitionSequence, ChildrenShowAfterParentAndHideBeforeIt) {
    Runtime rt;
    UITransition* parent = MakeElement("parent", 0.25f);
    UITransition* slow = MakeElement("slow", 0.5f, &parent->transform());
    UITransition* fast = MakeElement("fast", 0.25f, &parent->transform());
    parent->childTransitions = {slow, nullptr, fast};
    testing_support::LogCapture log;
    parent->gameObject().SetActive(true);
    Steps(rt, 15);  // the parent's own animation ends in this frame
    EXPECT_FALSE(slow->gameObject().activeSelf());
    Steps(rt, 1);
    EXPECT_TRUE(slow->gameObject().activeSelf());
    EXPECT_TRUE(fast->gameObject().activeSelf());
    EXPECT_TRUE(log.HasWarning("Child Transition Missing parent"));
    Steps(rt, 40);

    parent->HideUIElement();
    Steps(rt, 20);  // waiting for the slow child: the parent keeps full size
    EXPECT_EQ(ScaleOf(parent), 1.0f);
    EXPECT_FALSE(fast->gameObject().activeSelf());
    EXPECT_TRUE(slow->gameObject().activeSelf());
    Steps(rt, 20);
    EXPECT_LT(ScaleOf(parent), 1.0f);
    Steps(rt, 20);
    EXPECT_FALSE(parent->gameObject().activeSelf());
}

TEST(UITransitionSequence, ChildrenStartWithParentWhenNotWaiting) {
    Runtime rt;
    UITransition* parent = MakeElement("parent", 0.5f);
    UITransition* child = MakeElement("child", 0.5f, &parent->transform());
    parent->waitBeforeChildrenShow = false;
    parent->childTransitions = {child};
    parent->gameObject().SetActive(true);
    EXPECT_TRUE(child->gameObject().activeSelf());
    Steps(rt, 15);
    EXPECT_NEAR(ScaleOf(child), 0.5f, 1e-4f);
}

}  // namespace

namespace {

TEST(UITransitionFade, AlphaFollowsTheCurveAndKeepsTheColour) {
    Runtime rt;
    GameObject* o = GameObject::Create("cover");
    o->SetActive(false);
    auto* image = o->AddComponent<Image>();
    image->color = {0.2f, 0.4f, 0.6f, 1.0f};
    auto* t = o->AddComponent<UITransition>();
    t->transition = UITransition::Transition::Fade;
    t->transitionCurve = AnimationCurve::Linear(0, 0, 1, 0.8f);
    t->transitionTime = 0.5f;
    o->SetActive(true);
    EXPECT_EQ(image->color.a, 0.0f);
    Steps(rt, 15);
    EXPECT_NEAR(image->color.a, 0.4f, 1e-4f);
    EXPECT_EQ(glm::vec3(image->color), glm::vec3(0.2f, 0.4f, 0.6f));
    Steps(rt, 20);
    EXPECT_FLOAT_EQ(image->color.a, 0.8f);  // shown: the curve's end, not 1
    EXPECT_EQ(o->transform().localScale(), glm::vec3(1.0f));
}

TEST(UITransitionFade, MissingPartsAreReportedWhenCreated) {
    struct Case {
        UITransition::Transition kind;
        const char* line;
    };
    const Case cases[] = {{UITransition::Transition::Scale, "Rect missing on bare"},
                          {UITransition::Transition::SpinPop, "Rect missing on bare"},
                          {UITransition::Transition::Fade, "Fade Image missing on bare"}};
    for (const Case& c : cases) {
        Runtime rt;
        testing_support::LogCapture log;
        GameObject* o = GameObject::Create("bare");
        o->SetActive(false);
        o->AddComponent<UITransition>()->transition = c.kind;
        o->SetActive(true);
        Steps(rt, 40);  // and it still shows and hides without them
        EXPECT_TRUE(log.HasError(c.line)) << c.line;
        EXPECT_EQ(log.lines.size(), 1u) << c.line;
    }
}

}  // namespace

// Loaded as authored: two panels in each other's child lists. Showing and hiding them neither
// recurses for ever nor bounces between them; each reports the child it leaves out, once.
TEST(UITransitionSequence, AChildCycleFromContentIsLeftOutWithOneLine) {
    Runtime rt;
    content_test::ContentFolder folder;
    folder.Write("cycle.json", R"({"objects": [
        {"id": "a", "active": false, "components": [{"type": "RectTransform"},
            {"type": "UITransition", "id": "ta", "fields": {"transitionTime": 0.2, "childTransitions": [{"component": "tb"}]}}]},
        {"id": "b", "active": false, "components": [{"type": "RectTransform"},
            {"type": "UITransition", "id": "tb", "fields": {"transitionTime": 0.2, "childTransitions": [{"component": "ta"}]}}]}]})");
    testing_support::LogCapture log;
    Scene* scene = Content::LoadScene("cycle.json");
    ASSERT_TRUE(scene);
    UITransition* panel = nullptr;
    for (const auto& o : scene->objects())
        if (o->name() == "a") panel = o->GetComponent<UITransition>();
    ASSERT_TRUE(panel);
    EXPECT_FLOAT_EQ(panel->TotalTransitionTime(true), 0.2f);
    panel->ShowUIElement();
    Steps(rt, 30);
    EXPECT_TRUE(panel->gameObject().activeSelf());
    EXPECT_FALSE(panel->inProgress);
    panel->HideUIElement();
    Steps(rt, 30);
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.HasError("a: child transition b leads back to it; left out"));
}
