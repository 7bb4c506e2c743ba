/*
 * Exercises props that are set off by Trigger and sent back by ResetTrigger, with most attention
 * to calls that arrive while a motion is still running. A test makes the prop, fills in its
 * fields, steps so that it starts, and then calls the two methods between timed steps. Results are
 * read from transforms, from the counts of sounds and haptics in TimedWorld and, for lighting,
 * from the global render settings.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/characters/PeopleWorld.h"
#include "game/props/LassoRope.h"
#include "game/props/LayEgg.h"
#include "game/props/ModifyLighting.h"
#include "game/props/SACatapult.h"
#include "game/props/SpeakerControl.h"
#include "game/props/SwirlyThing.h"
#include "game/props/TruckDoor.h"
#include "game/triggers/TimedWorld.h"

using namespace game_test;
using engine::Quaternion;
using engine::Vector3;

namespace {

// The object is active from the start, so the fields are set after the component was added. The
// tests step a frame before the first Trigger where the prop needs to start with them.
template <typename T>
T* MakeProp(const char* name = "Prop") {
    auto* go = engine::GameObject::Create(name);
    return go->AddComponent<T>();
}

// Looks at the active scene only, so the template egg in its own scene is not counted. Eggs on
// their way out are still in the list and have to be skipped.
size_t CountEggs(engine::Runtime& rt) {
    size_t n = 0;
    for (const auto& o : rt.activeScene()->objects())
        if (o->name() == "Egg" && !o->IsDestroying()) ++n;
    return n;
}

}  // namespace

// An attack speed of 0 must still bring the loop to the target within the first second. The fall
// takes 90 / 360 = 0.25 s, well inside the next one.
TEST(LassoRope, CatchesAndDragsTheTargetOverEvenWithSpeedsOfZero) {
    for (const float speed : {20.0f, 0.0f}) {
        SCOPED_TRACE(speed);
        TimedWorld t;
        people_test::Person target = people_test::MakePerson("Cow", game::InsideType::Human);
        target.go().transform().SetPosition({0, 0, 5});
        auto* hand = engine::GameObject::Create("Hand");
        auto* loop = engine::GameObject::Create("Loop");
        loop->transform().SetPosition({3, 0, 0});
        auto* knot = engine::GameObject::Create("Knot", &loop->transform());
        auto* rope = engine::GameObject::Create("Rope")->AddComponent<engine::LineRenderer>();
        auto* lasso = MakeProp<game::LassoRope>();
        lasso->handGO = hand;
        lasso->lassoGO = loop;
        lasso->lassoKnot = knot;
        lasso->lassoRope = rope;
        lasso->lassoTargetCharacter = target.c;
        lasso->lassoOffsetTargets = {Vector3(0, 2, 0), Vector3(0, 1, 0)};
        lasso->attackSpeed = speed;
        lasso->fallSpeed = 360.0f;
        lasso->fallEuler = {0, 0, 90};
        lasso->cinchTime = 0.0f;  // closes in the frame it catches
        t.Step(2);
        lasso->Trigger();  // before it has circled back to the hand: flies from where it is
        t.StepSeconds(1.0);
        EXPECT_EQ(loop->transform().parent(), &target.go().transform());
        // With a cinch time of 0 there is no blend to wait for, so the knot is already at its
        // closed offset.
        EXPECT_EQ(knot->transform().localPosition(), lasso->blend1Offset);
        // The rope's end has to follow the knot after the loop was parented to the target.
        EXPECT_EQ(rope->GetPosition(1), knot->transform().position());
        t.StepSeconds(1.0);
        EXPECT_TRUE(engine::SameRotation(target.go().transform().rotation(), engine::Euler(0, 0, 90)));
        EXPECT_EQ(t.Haptic(engine::Haptics::Type::MediumImpact), 1);
        EXPECT_EQ(target.outside.anim->GetInteger(game::Constants::animAnimIntID),
                  int(game::CharacterAnim::Rigid_Idle));
    }
}

TEST(SwirlyThing, OnlyTheFirstTriggerSwirlsAndAResetSendsThemHome) {
    TimedWorld t;
    auto* swirly = MakeProp<game::SwirlyThing>();
    auto* piece = engine::GameObject::Create("Piece");
    piece->transform().SetPosition({1, 0, 0});
    auto* home = engine::GameObject::Create("Home");
    home->transform().SetPosition({0, 5, 0});
    swirly->swirlyGOs = {piece};
    swirly->swirlyFixGO = {home};
    swirly->swirlyRotationModifier = {4.0f};  // 90 degrees a second
    swirly->fixLerpTime = {0.5f};
    swirly->ResetTrigger();  // before the first trigger: no lasting effect
    swirly->Trigger();
    t.StepSeconds(1.0);
    // A quarter turn carries the piece from (1, 0, 0) to (0, 1, 0), so its height is about 1.
    EXPECT_NEAR(piece->transform().position().y, 1.0f, 0.03f);
    swirly->Trigger();  // a second time does nothing
    t.Step();
    swirly->ResetTrigger();
    // Slightly longer than the fix time of 0.5 s; the piece must then be exactly at its home, not
    // merely close.
    t.StepSeconds(0.6);
    EXPECT_EQ(piece->transform().position(), Vector3(0, 5, 0));
    EXPECT_TRUE(t.Shaking());
}

TEST(SpeakerControl, PulsesToItsRhythmAndAResetThenTriggerKeepsOneRhythm) {
    TimedWorld t;
    auto* speakers = MakeProp<game::SpeakerControl>();
    auto* cone = engine::GameObject::Create("Cone");
    speakers->bigSpeakers = {cone};
    speakers->bigScale = Vector3(2.0f);
    speakers->bigPulseTime = 0.2f;
    // Each entry spans a wait and the pulse after it: 0.5 - 0.2 = 0.3 s of waiting, then 1.5 - 0.2
    // = 1.3 s.
    speakers->bigRhythm = {0.5f, 1.5f, 0.0f};
    speakers->pulseCurve = engine::AnimationCurve::Linear(0, 1, 1, 0);  // a beat, then back
    t.Step();
    speakers->Trigger();
    // Waits 0.3 s, pulses 0.2 s, waits 1.3 s, pulses again.
    const auto size = [cone] { return cone->transform().localScale().x; };
    t.StepSeconds(0.25);
    EXPECT_FLOAT_EQ(size(), 1.0f);
    // Now 0.32 s in, a tenth of the way through the pulse, so the curve is at 0.9 and the scale
    // near 1.9.
    t.StepSeconds(0.07);
    EXPECT_GT(size(), 1.5f);
    speakers->ResetTrigger();
    speakers->Trigger();  // before the pass reached its restart
    // At 0.67 s the first rhythm is in its long wait. A second one started by the new trigger
    // would be 0.05 s into a pulse, at a scale of about 1.75.
    t.StepSeconds(0.35);
    EXPECT_LT(size(), 1.2f);  // no second rhythm beating 0.3 s after the trigger
    // At 1.85 s the first rhythm is 0.05 s into its second pulse, which began at 0.3 + 0.2 + 1.3 =
    // 1.8 s.
    t.StepSeconds(1.18);
    EXPECT_GT(size(), 1.5f);
}

TEST(TruckDoor, ReversesFromWhereItStandsAndBouncesOnlyWhileOpen) {
    TimedWorld t;
    auto* door = MakeProp<game::TruckDoor>();
    door->triggerEuler = {0, 90, 0};
    door->bounceEuler = {0, 80, 0};
    // A constant 1 holds the door at the bounce angle, so the bounce can be checked at any frame.
    door->bounceCurve = engine::AnimationCurve::Constant(0, 1, 1);
    t.Step();
    door->Trigger();
    EXPECT_EQ(t.Haptic(engine::Haptics::Type::LightImpact), 1);
    t.StepSeconds(0.6);
    t.Step();
    EXPECT_TRUE(
        engine::SameRotation(door->transform().localRotation(), engine::Euler(0, 80, 0)));  // bouncing
    door->ResetTrigger();
    t.StepSeconds(0.25);
    door->Trigger();  // half-way through closing
    // Turning round in the middle of closing gives no second haptic.
    EXPECT_EQ(t.Haptic(engine::Haptics::Type::LightImpact), 1);
    // The timer goes on from the door's present position; a swing begun afresh would have it at 0.
    EXPECT_GT(door->timer, 0.1f);
    t.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(door->timer, door->rotationTime);
}

// One cycle lasts 0.1 + 0.1 + 0.05 + 0.1 = 0.35 s. The reset and new trigger at 0.12 s fall inside
// the first cycle, which must carry on alone.
TEST(LayEgg, ResetThenTriggerKeepsOneCycleAndEggsDoNotPileUp) {
    TimedWorld t;
    t.sound->smallSplashSFX =
        game::AudioClipInfo(engine::AudioClipLibrary::Declare("splash", 1.0f), 0.4f, 128, 0.0f);
    engine::Scene* templates = t.w.rt.CreateScene("Templates", -1, true);
    auto* egg = engine::GameObject::Create("Egg", nullptr, templates);
    auto* hen = MakeProp<game::LayEgg>();
    hen->eggCopy = egg;
    hen->layTime = 0.1f;
    hen->resetTime = 0.1f;
    hen->layDelay = 0.05f;
    hen->resetDelay = 0.1f;
    hen->maxEggs = 3;
    hen->mySection = 1;  // the player is elsewhere: no splash
    t.Step();
    hen->Trigger();
    t.StepSeconds(0.12);
    hen->ResetTrigger();
    hen->Trigger();
    t.StepSeconds(0.55);
    // One cycle: an egg every 0.35 s or so (two cycles would have laid four by now).
    EXPECT_EQ(CountEggs(t.w.rt), 2u);
    // Enough time for about eight more cycles, so the count of 3 shows the limit at work.
    t.StepSeconds(3.0);
    EXPECT_EQ(CountEggs(t.w.rt), 3u);
    EXPECT_EQ(t.Plays("splash"), 0);
    hen->ResetTrigger();
    // Longer than one whole cycle, so the running one has ended and seen the reset.
    t.StepSeconds(0.5);
    EXPECT_FALSE(hen->laying);
}

TEST(SACatapult, FiringWhileWindingBackSwingsFromWhereItStandsWithTheLever) {
    TimedWorld t;
    t.sound->woodLeverSFX =
        game::AudioClipInfo(engine::AudioClipLibrary::Declare("lever", 1.0f), 0.4f, 128, 0.0f);
    auto* catapult = MakeProp<game::SACatapult>();
    auto* arm = engine::GameObject::Create("Arm");
    catapult->catapultGO = arm;
    catapult->windBackEuler = {-60, 0, 0};
    catapult->fireEuler = {30, 0, 0};
    t.Step();
    // Winds the arm back from rest, without a shot before it.
    catapult->ResetTrigger();
    t.StepSeconds(0.25);
    const Quaternion midway = arm->transform().localRotation();
    EXPECT_FALSE(engine::SameRotation(midway, Quaternion(1, 0, 0, 0)));
    catapult->Trigger();
    // Sound and haptic come with the call itself, before another frame is stepped.
    EXPECT_EQ(t.Plays("lever"), 1);
    EXPECT_EQ(t.Haptic(engine::Haptics::Type::HeavyImpact), 1);
    // The swing must be complete by now even though it began part of the way back, and the prop
    // must be ready again.
    t.StepSeconds(0.22);
    EXPECT_TRUE(engine::SameRotation(arm->transform().localRotation(), engine::Euler(30, 0, 0)));
    EXPECT_FALSE(catapult->catapulting);
}

TEST(ModifyLighting, BlendsToTheEndSetAndBack) {
    TimedWorld t;
    // These settings are global: they are cleared here to give a known start, and again at the end
    // so that later tests do not inherit the red sky and blue fog.
    engine::RenderSettings::current() = {};
    auto* lighting = MakeProp<game::ModifyLighting>();
    lighting->changeSky = true;
    lighting->changeFog = true;
    lighting->skyColorEnd = {1, 0, 0, 1};
    lighting->fogColorEnd = {0, 0, 1, 1};
    t.Step();
    lighting->Trigger();
    t.Step(2);
    EXPECT_EQ(engine::RenderSettings::current().ambientSkyColor, engine::Color(1, 0, 0, 1));
    EXPECT_EQ(engine::RenderSettings::current().fogColor, engine::Color(0, 0, 1, 1));
    lighting->ResetTrigger();
    t.Step(2);
    EXPECT_EQ(engine::RenderSettings::current().ambientSkyColor, lighting->skyColorStart);
    engine::RenderSettings::current() = {};
}
