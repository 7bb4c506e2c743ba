#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/base/MathUtil.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "game/scripted/SACraneEscape.h"
#include "game/scripted/SADaringRopeEscape.h"
#include "game/scripted/SAEscapeDino.h"
#include "game/scripted/SAPirateSwing.h"
#include "game/scripted/SASwing.h"
#include "game/scripted/SASwingIn.h"
#include "game/scripted/SarcoLaunch.h"
#include "game/scripted/ScriptedWorld.h"

using namespace scripted_test;
using game::CharacterAnim;
using game::CharacterStatus;

namespace {

engine::GameObject* Spot(const engine::Vector3& at, bool active = true) {
    auto* o = engine::GameObject::Create("Spot");
    o->transform().SetPosition(at);
    o->SetActive(active);
    return o;
}

// Frames from the action's first frame (the preamble's) to `seconds` later; each timed stage may
// take a frame more where its end falls on a frame boundary.
void ExpectAtSeconds(int frame, float seconds) {
    const int expected = 1 + static_cast<int>(std::lround(seconds * 60.0f));
    EXPECT_GE(frame, expected - 1) << seconds << " s";
    EXPECT_LE(frame, expected + 3) << seconds << " s";
}

}  // namespace

TEST(SAEscapeDino, BitesAtTheMomentsTheDefaultsGive) {
    ScriptedWorld w;
    game::Character* person = w.Person({10, 0, 0});
    person->transform().SetRotation(engine::Euler(0.0f, 90.0f, 0.0f));
    auto* a = w.Action<game::SAEscapeDino>();
    engine::GameObject* dino = Spot({0, 0, 0}, false);
    a->dinoGO = dino;
    a->headGO = engine::GameObject::Create("Head", &dino->transform());
    a->jawGO = engine::GameObject::Create("Jaw", &dino->transform());
    engine::GameObject* drop = Spot({0, 0, 0}, false);
    a->dropObject = drop;
    auto* run = w.StartAction(a, person);
    w.Step();
    ASSERT_TRUE(dino->activeSelf());
    EXPECT_EQ(w.AnimOf(person), int(CharacterAnim::Stand_Laugh_Still));
    // 33.25 m behind the person's right: its local -X is world +Z here.
    EXPECT_LT(glm::distance(dino->transform().position(), engine::Vector3(10, 0, 33.25f)), 1e-4f);
    EXPECT_EQ(dino->transform().localScale(), engine::Vector3(2, 2, 2));
    EXPECT_TRUE(engine::SamePosition(drop->transform().position(), {10, 10, 0}));

    int reactedAt = 0, bittenAt = 0, droppedAt = 0;
    for (int frame = 2; frame < 600 && !run->done(); ++frame) {
        w.Step();
        if (!reactedAt && w.AnimOf(person) == int(CharacterAnim::Idle)) reactedAt = frame;
        if (!bittenAt && person->transform().parent() == &dino->transform()) bittenAt = frame;
        if (!droppedAt && drop->activeSelf()) droppedAt = frame;
    }
    ExpectAtSeconds(reactedAt, 1.88f);
    ExpectAtSeconds(bittenAt, 2.0f);
    ExpectAtSeconds(droppedAt, 2.0f + 0.5f + 0.3f);
    ExpectAtSeconds(run->endedAt, 2.0f + 0.5f + 2.0f + 2.0f);
    EXPECT_TRUE(
        engine::SameRotation(a->headGO->transform().localRotation(), engine::Euler(a->headCloseEuler)));
    EXPECT_EQ(person->transform().parent(), &dino->transform());  // carried off
}

TEST(SAEscapeDino, LogsAndSkipsWithoutItsDinosaur) {
    ScriptedWorld w;
    game::Character* person = w.Person();
    auto* a = w.Action<game::SAEscapeDino>();
    auto* run = w.StartAction(a, person);
    w.Step(2);
    EXPECT_TRUE(run->done());
    EXPECT_EQ(w.AnimOf(person), 0);
}

TEST(SASwingIn, LandsAndWaitsWhatIsLeftOfTheLandingWait) {
    struct Case {
        const char* name;
        float fallSpeed, landWait;
        float endsAfterLetGo;  // seconds
    };
    // The fall is 2 m.
    const Case cases[] = {
        {"fall shorter than the wait", 4.0f, 3.0f, 3.0f},
        {"fall longer than the wait ends a frame after landing", 1.0f, 0.5f, 2.0f + 1.0f / 60.0f},
        {"no fall speed falls at a default instead of hanging", 0.0f, 3.0f, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedWorld w;
        auto* a = w.Action<game::SASwingIn>();
        a->transform().SetPosition({0, 5, 0});
        a->swingTime = 0.5f;
        a->parentBEuler = {0, 30, 0};  // a turn that keeps the person straight below
        a->fallSpeed = c.fallSpeed;
        a->landWait = c.landWait;
        a->landGO = Spot({0, 0, 0});
        game::Character* person = w.Person();
        person->transform().SetParent(&a->transform(), false);
        person->transform().SetLocalPosition({0, -3, 0});
        auto* run = w.StartAction(a, person);
        int letGoAt = 0;
        for (int frame = 1; frame < 600 && !run->done(); ++frame) {
            w.Step();
            if (!letGoAt && !person->transform().parent()) letGoAt = frame;
        }
        ExpectAtSeconds(letGoAt, 0.5f);
        EXPECT_TRUE(engine::SameRotation(a->transform().localRotation(), engine::Euler(0.0f, 30.0f, 0.0f)));
        EXPECT_TRUE(engine::SamePosition(person->transform().position(), {0, 0, 0}));
        EXPECT_EQ(w.AnimOf(person), int(CharacterAnim::Knock_Back));
        ExpectAtSeconds(run->endedAt - letGoAt + 1, c.endsAfterLetGo);
    }
}

TEST(SAPirateSwing, StartedInTheBackStrokeFiresBothTriggersAtOnce) {
    ScriptedWorld w;
    game::Character* person = w.Person();
    auto* a = w.Action<game::SAPirateSwing>();
    a->swingTime = 4.0f;
    a->offsetTime = 2.0f;  // phase just past 0.5 in the first frame
    a->parentBEuler = {0, 0, 40};
    w.StartAction(a, person);
    w.Step();
    engine::Animator* anim = person->myOutside->anim.Get();
    EXPECT_TRUE(anim->GetTrigger(game::Constants::animTrigger_AID));
    EXPECT_TRUE(anim->GetTrigger(game::Constants::animTrigger_BID));
    EXPECT_FALSE(a->swingForward);
    // Past 0.9 (1.6 s on), the forward stroke is announced again.
    w.Step(100);
    EXPECT_TRUE(a->swingForward);
    const float phase = std::fmod(w.rt.time() + 2.0, 4.0) / 4.0;
    EXPECT_TRUE(engine::SameRotation(
        a->transform().localRotation(),
        engine::Lerp(engine::Quaternion(1, 0, 0, 0), engine::Euler(0.0f, 0.0f, 40.0f), phase)));
}

TEST(SASwing, FollowsTheGameClockBackAndForthAndHoldsWhilePaused) {
    ScriptedWorld w;
    game::Character* person = w.Person();
    auto* a = w.Action<game::SASwing>();
    a->swingAEuler = {0, 0, 0};
    a->swingBEuler = {0, 0, 60};
    a->swingTime = 1.0f;
    auto* run = w.StartAction(a, person);
    w.Step(90);  // 1.5 s: half way back
    EXPECT_NEAR(engine::Angle(person->transform().localRotation(), engine::Euler(0.0f, 0.0f, 30.0f)), 0.0f,
                0.01f);
    person->currentStatus = CharacterStatus::Recovering;
    const engine::Quaternion held = person->transform().localRotation();
    w.Step(10);
    EXPECT_TRUE(engine::SameRotation(person->transform().localRotation(), held));
    EXPECT_FALSE(run->done());
    person->hitpoints = 0;
    w.Step(2);
    EXPECT_TRUE(run->done());
}

TEST(SADaringRopeEscape, CatchesTheRopePartWayThenFliesTheRoute) {
    ScriptedWorld w;
    // Made inactive so that the rope is set before the action wakes, as when loaded.
    auto* ropeTop = engine::GameObject::Create("Rope");
    ropeTop->SetActive(false);
    ropeTop->transform().SetPosition({0, 10, 0});
    auto* a = ropeTop->AddComponent<game::SADaringRopeEscape>();
    auto* rope = ropeTop->AddComponent<engine::LineRenderer>();
    a->ropeRenderer = rope;
    a->xStart = -40.0f;
    a->xRopeCatch = 0.0f;
    a->xEnd = 40.0f;
    a->swingTime = 1.0f;
    a->flySpeed = 6.0f;
    a->flyingWaypoints = {Spot({0, 0, 1}), nullptr, Spot({0, 0, 4})};
    ropeTop->SetActive(true);
    game::Character* person = w.Person({0, 0, 0});
    auto* run = w.StartAction(a, person);
    EXPECT_FALSE(rope->enabled());
    int caughtAt = 0;
    for (int frame = 1; frame < 300 && !run->done(); ++frame) {
        w.Step();
        if (!caughtAt && person->transform().parent() == &a->transform()) {
            caughtAt = frame;
            EXPECT_TRUE(rope->enabled());
            EXPECT_TRUE(engine::SamePosition(rope->positions()[0], {0, 10, 0}));
        }
    }
    ExpectAtSeconds(caughtAt, 0.5f);  // half way with a linear curve
    EXPECT_FALSE(rope->enabled());
    EXPECT_EQ(person->transform().parent(), nullptr);
    EXPECT_TRUE(engine::SamePosition(person->transform().position(), {0, 0, 4}));
    EXPECT_EQ(w.AnimOf(person), int(CharacterAnim::Swing_Rope));
}

TEST(SACraneEscape, HooksSpinsAndFlingsTheInsideBodyOut) {
    ScriptedWorld w;
    game::Character* person = w.Person({0, 0, 0});
    auto* inside =
        engine::GameObject::Create("Inside", &person->transform())->AddComponent<game::CharacterBody>();
    person->myInside = inside;
    engine::GameObject* arm = Spot({0, 5, 0});
    arm->transform().SetLocalRotation(engine::Euler(20.0f, 45.0f, 0.0f));
    engine::GameObject* hook = engine::GameObject::Create("Hook", &arm->transform());
    auto* a = w.Action<game::SACraneEscape>("Crane");  // created after the arm: reads its pose
    a->craneArm = arm;
    a->craneHook = hook;
    a->startingXEuler = arm->transform().localEulerAngles().x;
    a->startingYEuler = arm->transform().localEulerAngles().y;
    a->grabTime = 0.5f;
    a->delayTime = 0.25f;
    a->totalDegrees = 90.0f;
    a->spinTime = 0.5f;
    a->coolDownTotalDegrees = 45.0f;
    a->coolDownTime = 0.5f;
    a->flyAwayVector = {0, 0, 10};
    a->endWait = 0.1f;
    auto* run = w.StartAction(a, person);
    w.Step(31);
    EXPECT_EQ(person->transform().parent(), &hook->transform());
    EXPECT_EQ(w.AnimOf(person), int(CharacterAnim::Floating_Falling));
    w.StepUntilDone(run, 200);
    ASSERT_TRUE(run->done());
    EXPECT_EQ(person->transform().parent(), nullptr);
    EXPECT_EQ(inside->transform().parent(), &person->transform());  // back with the flying person
    const float zAtEnd = person->transform().position().z;
    w.Step(60);
    EXPECT_NEAR(person->transform().position().z - zAtEnd, 10.0f, 0.2f);
    EXPECT_TRUE(
        engine::SameRotation(arm->transform().localRotation(), engine::Euler(20.0f, 45.0f + 135.0f, 0.0f)));
    EXPECT_TRUE(engine::SameRotation(hook->transform().localRotation(), engine::Euler(-20.0f, 0.0f, 0.0f)));
}

TEST(SarcoLaunch, LaunchesOneLandsTheOtherAndPlacesTheAlienBesideIt) {
    ScriptedWorld w;
    game::Character* person = w.Person({0, 0, 0});
    auto* a = w.Action<game::SarcoLaunch>();
    engine::GameObject* launched = Spot({0, 0, 0});
    launched->transform().SetRotation(engine::Euler(180.0f, 0.0f, 0.0f));  // its local down is world up
    engine::GameObject* lander = Spot({0, 50, 0}, false);
    engine::GameObject* landing = Spot({5, 0, 5});
    engine::GameObject* holder = Spot({0, 0, 0});
    engine::GameObject* particles = engine::GameObject::Create("Particles", &holder->transform());
    particles->SetActive(false);
    a->sarcoLaunch = launched;
    a->sarcoLandGO = lander;
    a->sarcoLandPosGO = landing;
    a->sarcoParticleGO = particles;
    a->launchTime = 1.0f;
    a->trailTime = 0.5f;
    a->landTime = 1.0f;
    engine::Ref<engine::GameObject> launchedRef(launched), landerRef(lander);
    auto* run = w.StartAction(a, person);
    w.Step(61);
    ASSERT_TRUE(launchedRef);
    EXPECT_NEAR(launched->transform().position().y, 1.0f, 0.05f);
    w.StepUntilDone(run, 200);
    ASSERT_TRUE(run->done());
    EXPECT_TRUE(particles->activeSelf());
    EXPECT_EQ(particles->transform().parent(), nullptr);
    EXPECT_TRUE(engine::SamePosition(person->transform().position(), {5, -1.5f, 5}));
    EXPECT_TRUE(engine::SameRotation(person->transform().rotation(), engine::Euler(0.0f, 180.0f, 0.0f)));
    EXPECT_FALSE(launchedRef);
    EXPECT_TRUE(landerRef);  // goes a further destroyDelay later
    w.Step(20);
    EXPECT_FALSE(landerRef);
}
