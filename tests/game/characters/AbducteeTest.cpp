// Captives in UFO beams and alien pods, the UFO's climb, its light and its sway.
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/base/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/characters/Abductee.h"
#include "game/characters/CharacterBody.h"
#include "game/characters/UFOAbductor.h"
#include "game/characters/UFOLightJiggle.h"
#include "game/characters/UFORotate.h"
#include "game/common/Constants.h"
#include "game/level/LevelWorld.h"
#include "game/scripted/SADestroyPortalAndShootDownUFO.h"
#include "game/triggers/TriggerAlienPod.h"
#include "game/triggers/TriggerStopUFOWobble.h"
#include "game/ui/UINumberUpdateAndAnim.h"
#include "game/ui/UITransition.h"
#include "support/LogCapture.h"

namespace {

using game_test::kStep;
using game_test::LevelWorld;

// Each test builds and wires its own UFO or pod first and calls w.LoadToStartPanel() afterwards.
// The log member comes before w, so it is constructed before the level and destroyed after it.
struct RescueWorld {
    testing_support::LogCapture log;
    LevelWorld w;
    engine::Text* rescueLabel = nullptr;

    RescueWorld() {
        auto* counter = engine::GameObject::Create("Rescue Number", &w.ui->transform());
        counter->AddComponent<engine::RectTransform>();
        rescueLabel = counter->AddComponent<engine::Text>();
        w.ui->rescueNumberUpdate = counter->AddComponent<game::UINumberUpdateAndAnim>();
    }

    // A captive with a body, swaying between two points 1 m apart, landing 3 m below its start.
    game::Abductee* Captive(engine::Transform* parent) {
        // A null parent makes the captive a root object. Every position set here is local, which
        // is why the tests read localPosition() and not the world position. The start equals
        // wobble0, one end of the sway segment.
        auto* go = engine::GameObject::Create("Captive", parent);
        go->transform().SetLocalPosition({0, 3, 0});
        auto* body = engine::GameObject::Create("Body", &go->transform());
        auto* b = body->AddComponent<game::CharacterBody>();
        // Anim() reads the animator through body->anim, so this link has to be set before a test
        // asks for the pose.
        b->anim = body->AddComponent<engine::Animator>();
        auto* a = go->AddComponent<game::Abductee>();
        a->body = b;
        a->wobble0 = {0, 3, 0};
        a->wobble1 = {1, 3, 0};
        a->wobbleCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        a->landPosition = {0, 0, 0};
        a->landSpeed = 3.0f;
        return a;
    }
    // Returns the raw integer parameter, so callers cast the expected CharacterAnim to int before
    // comparing.
    int Anim(const game::Abductee& a) const {
        return a.body->anim->GetInteger(game::Constants::animAnimIntID);
    }
};

// Follows one rescue from hovering to the UFO's disappearance. Step counts are frames at 60 a
// second, and the later checks depend on the frames already spent, so adding a Step anywhere
// shifts the ones after it.
TEST(Abductee, AUFOsCaptiveSwaysIsFreedLandsDancesAndIsCountedAfterItsDelay) {
    RescueWorld r;
    auto* ufoObject = engine::GameObject::Create("UFO");
    ufoObject->transform().SetPosition({0, 10, 0});
    auto* beam = engine::GameObject::Create("Beam", &ufoObject->transform());
    auto* ufo = ufoObject->AddComponent<game::UFOAbductor>();
    ufo->beam = beam;
    game::Abductee* captive = r.Captive(nullptr);
    ufo->abductee = captive;
    r.w.LoadToStartPanel();
    EXPECT_EQ(r.Anim(*captive), static_cast<int>(game::CharacterAnim::Floating));

    // Captive: sways on the segment; the UFO bobs within 0.2 m of its start.
    for (int i = 0; i < 120; ++i) {
        r.w.Step();
        const glm::vec3 p = captive->transform().localPosition();
        ASSERT_GE(p.x, -1e-5f);
        ASSERT_LE(p.x, 1.0f + 1e-5f);
        ASSERT_NEAR(ufoObject->transform().position().y, 10.0f, 0.2f + 1e-5f);
    }

    ufo->Trigger();
    r.w.Step();  // the hover loop sees the rescue and frees the captive
    EXPECT_TRUE(captive->rescued);
    ufo->ResetTrigger();  // too late: the climb goes on
    // Measured after the frame that frees the captive, so y0 leaves out the bobbing. Adding up the
    // speed frame by frame gives 4/3600 × (1 + … + 60) ≈ 2.03 m, or about 1.97 m if the position
    // moves before the speed grows; the 0.15 m tolerance takes both.
    const float y0 = ufoObject->transform().position().y;
    r.w.Step(60);
    // From rest, speed grows by 4 m/s each second: about 2 m in the first second.
    EXPECT_NEAR(ufoObject->transform().position().y - y0, 2.0f, 0.15f);
    EXPECT_EQ(beam->transform().localScale(), glm::vec3(0.0f));
    EXPECT_EQ(r.w.level->rescueCounter, 1);

    // 3 m at 3 m/s: landed within a second and a frame, dancing with its hands up.
    r.w.Step(2);
    // By now 1 + 60 + 2 = 63 frames have passed since the trigger, against 60 for the fall. The
    // comparison is exact, so the landing has to end on landPosition itself and not merely near
    // it.
    EXPECT_EQ(captive->transform().localPosition(), glm::vec3(0.0f));
    EXPECT_TRUE(engine::SameRotation(captive->transform().localRotation(), engine::Euler(0, 180, 0)));
    EXPECT_EQ(r.Anim(*captive), static_cast<int>(game::CharacterAnim::DanceHandsUp));
    r.w.Step(60);
    // The level's counter was already 1 a second earlier; the label is given these extra 60 frames
    // before its text is compared.
    EXPECT_EQ(r.rescueLabel->text, "1");

    r.w.Step(60 * 60);  // out of sight at 500 m, and no further
    // From 10 m at a steady 4 m/s² the remaining 490 m take √245 ≈ 15.7 s, so a minute is ample.
    // The last frame may overshoot the height, hence GE here and an exact comparison of two
    // successive frames below.
    EXPECT_GE(ufoObject->transform().position().y, game::UFOAbductor::escapeHeight);
    const float top = ufoObject->transform().position().y;
    r.w.Step();
    EXPECT_EQ(ufoObject->transform().position().y, top);
}

// Calls Rescue() directly, without a UFO or pod, so only the delay is measured. The two checks
// bracket 0.5 s: 28 frames are 0.47 s and 32 frames are 0.53 s.
TEST(Abductee, TheCountWaitsForTheRescueDelay) {
    RescueWorld r;
    game::Abductee* captive = r.Captive(nullptr);
    captive->rescueCountDelay = 0.5f;
    r.w.LoadToStartPanel();
    captive->Rescue();
    r.w.Step(28);
    EXPECT_EQ(r.w.level->rescueCounter, 0);
    r.w.Step(4);
    EXPECT_EQ(r.w.level->rescueCounter, 1);
}

// The pod looks for a captive among its children while the level loads, so the flags and the child
// must be in place before LoadToStartPanel(). A null line in the table means that nothing about an
// abductee may be logged.
TEST(Abductee, APodFindsItsCaptiveAndFreesItToCelebrateWithThePodsDance) {
    struct Case {
        bool noAbductee;
        bool withChild;
        const char* line;
    } cases[] = {
        {false, true, "Abductee had to be found Pod"},
        {false, false, "No abductee found Pod"},
        {true, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line ? c.line : "noAbductee");
        RescueWorld r;
        auto* podObject = engine::GameObject::Create("Pod");
        auto* pod = podObject->AddComponent<game::TriggerAlienPod>();
        pod->noAbductee = c.noAbductee;
        // Differs from the DanceHandsUp seen in the UFO test, so the last check proves that the
        // pod's own choice reached the captive.
        pod->celebrateAnim = game::CharacterAnim::Floating_Falling;
        game::Abductee* captive = c.withChild ? r.Captive(&podObject->transform()) : nullptr;
        r.w.LoadToStartPanel();
        int pods = 0;
        // Leaving out the first letter matches both "Abductee" and "abductee". Counting the
        // matches also catches a second message, which looking for the expected line alone would
        // miss.
        for (const auto& line : r.log.lines) pods += line.text.find("bductee") != std::string::npos;
        EXPECT_EQ(pods, c.line ? 1 : 0);
        EXPECT_TRUE(!c.line || r.log.HasInfo(c.line) || r.log.HasWarning(c.line));
        if (!captive) {
            // Triggering a pod that found nobody must leave the rescue count alone.
            pod->Trigger();
            r.w.Step(120);
            EXPECT_EQ(r.w.level->rescueCounter, 0);
            continue;
        }
        EXPECT_EQ(captive->myPod.Get(), c.noAbductee ? nullptr : pod);
        pod->Trigger();
        // 120 frames are two seconds, enough for the one-second fall and the celebration after it.
        r.w.Step(120);
        EXPECT_EQ(captive->rescued, !c.noAbductee);
        EXPECT_EQ(r.w.level->rescueCounter, c.noAbductee ? 0 : 1);
        if (!c.noAbductee) {
            EXPECT_EQ(r.Anim(*captive), static_cast<int>(game::CharacterAnim::Floating_Falling));
        }
    }
}

// The same win is reported in both passes and only triggerSection differs. Section 0 is the one
// won in a fresh level, so the light tied to section 1 has to keep shining.
TEST(UFOLightJiggle, FadesOutOnlyWhenItsOwnSectionIsWon) {
    for (int section : {0, 1}) {
        SCOPED_TRACE(section);
        LevelWorld w;
        auto* go = engine::GameObject::Create("UFO Light");
        auto* light = go->AddComponent<engine::Light>();
        auto* jiggle = go->AddComponent<game::UFOLightJiggle>();
        jiggle->triggerSection = section;
        jiggle->intensityRange = {2.0f, 3.0f};
        jiggle->rangeRange = {4.0f, 5.0f};
        jiggle->wobbleRange = 0.5f;
        w.LoadToStartPanel();
        w.Step(60);
        EXPECT_GE(light->intensity, 1.0f);  // from 1 towards 2..3
        // The light was created at the origin, so its distance from there is the wobble itself.
        EXPECT_LE(glm::length(go->transform().position()), 0.5f + 1e-4f);
        game::GameControl::LevelOutcome(true);
        w.Step(35);
        if (section == 0)
            EXPECT_EQ(light->intensity, 0.0f);
        else
            EXPECT_GE(light->intensity, 2.0f);
    }
}

TEST(UFORotate, SwaysBetweenItsAnglesAndTheTriggeredSetTakesOver) {
    LevelWorld w;
    auto* go = engine::GameObject::Create("UFO");
    auto* sway = go->AddComponent<game::UFORotate>();
    for (engine::AnimationCurve* c : {&sway->xCurve, &sway->yCurve, &sway->zCurve})
        *c = engine::AnimationCurve::Linear(0, 0, 1, 1);
    sway->xCurveTrig = sway->xCurve;
    sway->yCurveTrig = sway->yCurve;
    sway->zCurveTrig = sway->zCurve;
    // The first frame draws randomStart, which the checks below and normalPose() need.
    w.Step();
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_GE(sway->randomStart[axis], 0.0f);
        EXPECT_LE(sway->randomStart[axis], sway->rotationSpeeds[axis]);
    }
    auto angles = [&] { return go->transform().localRotation(); };

    // The triggered set equal to the normal one: triggering changes nothing.
    auto normalPose = [&] {
        glm::vec3 e;
        for (int axis = 0; axis < 3; ++axis) {
            // rotationSpeeds holds the seconds of one full pass, so a larger value sways more
            // slowly.
            const float period = sway->rotationSpeeds[axis];
            const float s = engine::Repeat(sway->randomStart[axis] + engine::Time::time(), period) / period;
            e[axis] = sway->minRotation[axis] + (sway->maxRotation[axis] - sway->minRotation[axis]) * s;
        }
        return engine::Euler(e);
    };
    EXPECT_TRUE(engine::SameRotation(angles(), normalPose()));
    sway->Trigger();
    w.Step(7);
    EXPECT_TRUE(engine::SameRotation(angles(), normalPose()));

    // A triggered set that pins every axis at its maximum (a flat curve at 1).
    sway->xCurveTrig = sway->yCurveTrig = sway->zCurveTrig = engine::AnimationCurve::Linear(0, 1, 1, 1);
    sway->maxRotationTrig = {10.0f, 20.0f, 30.0f};
    w.Step();
    EXPECT_TRUE(engine::SameRotation(angles(), engine::Euler(10, 20, 30)));

    // Stopping the wobble freezes the pose; resetting lets it sway again.
    auto* stopper = engine::GameObject::Create("Stop")->AddComponent<game::TriggerStopUFOWobble>();
    stopper->ufoRotate = sway;
    stopper->Trigger();
    // With the curves still flat at 1, a running sway would jump to zero on the next frame.
    // Keeping 10, 20, 30 therefore proves the freeze, and reaching the identity rotation after the
    // reset proves that the sway runs again.
    sway->maxRotationTrig = {0.0f, 0.0f, 0.0f};
    w.Step();
    EXPECT_TRUE(engine::SameRotation(angles(), engine::Euler(10, 20, 30)));
    stopper->ResetTrigger();
    w.Step();
    EXPECT_TRUE(engine::SameRotation(angles(), glm::quat(1, 0, 0, 0)));
}

}  // namespace
