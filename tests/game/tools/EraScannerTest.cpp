/*
 * Checks the scanner variants of the different eras through one shared level. The world template
 * builds a variant under the rig, gives it two screens and one jam object, and makes it the
 * level's scanner. A test fills in the variant's own fields, adds a jammer if it needs one, fires
 * the finger event and steps frames, then reads material values, blend shape weights, transforms
 * or the variant's clock. Jammers are added before the touch that turns the screen on, because
 * several checks look at what that touch does before a frame has passed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/characters/Jammer.h"
#include "game/common/Constants.h"
#include "game/level/PlayerInput.h"
#include "game/tools/EgyptScanner.h"
#include "game/tools/MiddleAgeScanner.h"
#include "game/tools/PirateScanner.h"
#include "game/tools/SmartPhoneScanner.h"
#include "game/tools/StoneAgeScanner.h"
#include "game/tools/ToolWorld.h"
#include "game/tools/WildWestScanner.h"
#include "support/LogCapture.h"

using namespace tools_test;
using engine::Color;
using engine::Vector3;
using game::PlayerInput;

namespace {

// A scan level whose scanner is an era variant, with a screen on a mesh and on a skinned mesh
// and one jam object.
template <typename T>
struct EraWorld : ToolWorld {
    T* era = nullptr;
    engine::MeshRenderer* screen = nullptr;
    engine::SkinnedMeshRenderer* skinScreen = nullptr;
    engine::GameObject* noise = nullptr;

    EraWorld() {
        scanner->SetEnabled(false);  // the level's plain scanner stays out of the way
        auto* go = engine::GameObject::Create("Era Scanner", &rig->transform());
        // Held from before the component is added until its screens and jam object are assigned,
        // so the variant does not start with empty lists.
        go->HoldLifecycle(true);
        era = go->AddComponent<T>();
        screen = engine::GameObject::Create("Screen", &go->transform())->AddComponent<engine::MeshRenderer>();
        screen->SetSharedMaterial(engine::MaterialRef(std::make_shared<engine::Material>("screen")));
        skinScreen =
            engine::GameObject::Create("Eye", &go->transform())->AddComponent<engine::SkinnedMeshRenderer>();
        skinScreen->SetSharedMaterial(engine::MaterialRef(std::make_shared<engine::Material>("eye")));
        // The eye is read by shape index through kClosed and kWiden, so the mesh needs its weight
        // slots before the scanner writes to them.
        skinScreen->SetBlendShapeCount(4);
        era->screenMeshRend = {screen};
        era->screenSkinMeshRend = {skinScreen};
        noise = engine::GameObject::Create("Noise", &go->transform());
        // Starts inactive, so finding it active later shows that the scanner switched it on.
        noise->SetActive(false);
        era->jammedGOs = {noise};
        go->HoldLifecycle(false);
        w.level->levelScanner = era;
        Step();
    }
    // The finger position is fixed, since these tests look at the screen and the moving parts
    // rather than at where the scanner goes.
    void Finger(bool on) { PlayerInput::OnScannerControl.Invoke(on, Vector3(0, 0, 2)); }
    // Puts the jammer straight into section 0's list and returns it, so that a test can end the
    // jam through isJamming.
    game::Jammer* Jam() {
        auto* jammer = engine::GameObject::Create("Jammer")->AddComponent<game::Jammer>();
        w.level->sections[0].shootableObjectList.push_back({{}, jammer});
        return jammer;
    }
    void Seconds(double s) { Step(Frames(s)); }
    float Amount() { return screen->materials()[0]->GetFloat(game::Constants::screenOnFloatID); }
    Color MeshColour() { return screen->materials()[0]->color(); }
    Color EyeColour() { return skinScreen->materials()[0]->color(); }
};

// The two colours differ only in green, so an exact comparison tells which of them the scanner
// wrote.
const Color kOff{0, 0, 0, 1};
const Color kOn{0, 1, 0, 1};

}  // namespace

TEST(EgyptScanner, EyeOpensStaysNarrowThenWidensAndItsSearchReachesFurther) {
    EraWorld<game::EgyptScanner> t;
    auto& eye = *t.era;
    eye.blendRenderers = {t.skinScreen};
    eye.offScreenColor = kOff;
    eye.onScreenColor = kOn;
    eye.rayCastStartOffset = {Vector3(0.0f), Vector3(0.0f)};
    eye.rayCastRadius = {0.1f, 0.1f};
    eye.downRaycastOffset = {Vector3(0.0f), Vector3(0.0f)};
    eye.downRaycastRadius = {0.1f, 0.1f};
    eye.upRaycastOffset = {Vector3(0.5f, 0, 0), Vector3(-0.5f, 0, 0)};
    eye.upRaycastRadius = {0.4f};  // one short: the second radius is left alone

    t.Finger(true);
    // eyeResizeTime is a point on the game clock, so subtracting the present time gives the delay
    // until the eye widens, which differs within 3 to 9 s. The waits below are built from it. With
    // a delay of 5 s the eye is looked at after 0.3 s, after 4.8 s while still narrow, and after
    // 5.2 s when wide.
    const float opensAt = eye.eyeResizeTime - engine::Time::time();
    EXPECT_GE(opensAt, 3.0f);
    EXPECT_LE(opensAt, 9.0f);
    t.Seconds(0.3);
    EXPECT_EQ(t.EyeColour(), kOn);
    EXPECT_FLOAT_EQ(t.skinScreen->GetBlendShapeWeight(game::EgyptScanner::kClosed), 0.0f);
    t.Seconds(opensAt - 0.5);
    EXPECT_FLOAT_EQ(t.skinScreen->GetBlendShapeWeight(game::EgyptScanner::kWiden), 0.0f);
    EXPECT_LT(eye.eyeLookTime - engine::Time::time(), 1.5f);  // glances keep coming
    t.Seconds(0.4);
    EXPECT_TRUE(eye.eyeWidenTarget);
    EXPECT_FLOAT_EQ(t.skinScreen->GetBlendShapeWeight(game::EgyptScanner::kWiden), 100.0f);
    // Widening copies the up-search offsets over the start offsets index by index, which is how
    // the search reaches further.
    EXPECT_EQ(eye.rayCastStartOffset[0], Vector3(0.5f, 0, 0));
    EXPECT_EQ(eye.rayCastStartOffset[1], Vector3(-0.5f, 0, 0));
    EXPECT_FLOAT_EQ(eye.rayCastRadius[0], 0.4f);
    EXPECT_FLOAT_EQ(eye.rayCastRadius[1], 0.1f);

    // Turning off must undo both shapes: a widen weight left at 100 would show on the closed eye
    // and carry over into the next opening.
    t.Finger(false);
    t.Seconds(0.3);
    EXPECT_FLOAT_EQ(t.skinScreen->GetBlendShapeWeight(game::EgyptScanner::kClosed), 100.0f);
    EXPECT_FLOAT_EQ(t.skinScreen->GetBlendShapeWeight(game::EgyptScanner::kWiden), 0.0f);
    EXPECT_EQ(t.EyeColour(), kOff);
}

// Opening the lids and lighting the screen are separate steps: under a jam the closed weight still
// falls to 0 while the colour stays at the off value.
TEST(EgyptScanner, JammedEyeOpensOnAnOffScreenAndShowsTheJam) {
    EraWorld<game::EgyptScanner> t;
    t.era->blendRenderers = {t.skinScreen};
    t.era->offScreenColor = kOff;
    t.era->onScreenColor = kOn;
    t.Jam();
    t.Finger(true);
    t.Seconds(0.3);
    EXPECT_FLOAT_EQ(t.skinScreen->GetBlendShapeWeight(game::EgyptScanner::kClosed), 0.0f);
    EXPECT_EQ(t.EyeColour(), kOff);
    EXPECT_TRUE(t.noise->activeSelf());
}

TEST(MiddleAgeScanner, JammedItTakesTheJamColourAtOnceAndItsSpinnersJitter) {
    EraWorld<game::MiddleAgeScanner> t;
    auto& m = *t.era;
    m.jammedScreenColor = Color(1, 0, 0, 1);
    auto* spinner = engine::GameObject::Create("Spinner", &m.transform());
    m.orbitingTrailsSpinners = {spinner};
    m.orbitingTrailSpinnerVectors = {Vector3(0, 0, 90)};
    auto* window = engine::GameObject::Create("Window")->AddComponent<engine::TrailRenderer>();
    m.stencilTrail = window;
    t.Jam();
    t.Finger(true);
    // No frame has run since the touch, so the colour must have been set while the event was
    // handled and not by a fade.
    EXPECT_EQ(t.MeshColour(), Color(1, 0, 0, 1));
    bool backwards = false;
    // Every frame's rate must stay between -1 and 2, but a single negative one among the 60 is
    // enough to show the spinners running backwards.
    for (int i = 0; i < 60; ++i) {
        t.Step();
        EXPECT_GE(m.timerModifier, -1.0f);
        EXPECT_LE(m.timerModifier, 2.0f);
        backwards = backwards || m.timerModifier < 0.0f;
    }
    EXPECT_TRUE(backwards);
    EXPECT_FALSE(window->emitting);
}

namespace {

// Whether the scanner's clock ran at anything but the steady rate over 30 frames on.
template <typename T>
bool ClockWasErratic(bool jammed, const std::function<void(T&)>& setUp = {}) {
    // A new world for each call keeps one variant's jammer and clock out of the next measurement.
    EraWorld<T> t;
    // An empty function tests as false, so callers without special fields can leave the argument
    // out.
    if (setUp) setUp(*t.era);
    if (jammed) t.Jam();
    t.Finger(true);
    bool erratic = false;
    for (int i = 0; i < 30; ++i) {
        t.Step();
        // Compared exactly on purpose: the steady rate is expected to be 1 itself, so any other
        // value in any frame counts as erratic.
        erratic = erratic || t.era->timerModifier != 1.0f;
    }
    return erratic;
}

}  // namespace

TEST(EraScanners, GearsTurnSteadilyUnjammedAndErraticallyJammed) {
    for (const bool jammed : {false, true}) {
        SCOPED_TRACE(jammed);
        EXPECT_EQ(ClockWasErratic<game::StoneAgeScanner>(jammed), jammed);
        EXPECT_EQ(ClockWasErratic<game::WildWestScanner>(jammed), jammed);
    }
    // Unjammed, the right cog turns at its full rate.
    EraWorld<game::WildWestScanner> west;
    // A curve that stays at 1 takes the easing out, so the angle is simply rate times time.
    west.era->bigCogCurve = engine::AnimationCurve::Constant(0.0f, 3.0f, 1.0f);
    auto* cog = engine::GameObject::Create("Cog", &west.era->transform());
    west.era->rightCog = cog;
    west.Finger(true);
    west.Step(30);
    // 90 degrees a second over 30 frames of a sixtieth of a second makes 45 degrees.
    EXPECT_NEAR(engine::EulerAngles(cog->transform().localRotation()).z, 90.0f * 30 * kStep, 0.01f);
}

TEST(StoneAgeScanner, RingsRiseAndFallInOppositePhase) {
    struct Case {
        float clock;
        float ring0, ring1;
    };
    EraWorld<game::StoneAgeScanner> t;
    auto& s = *t.era;
    auto* ring0 = engine::GameObject::Create("Ring0", &s.transform());
    auto* ring1 = engine::GameObject::Create("Ring1", &s.transform());
    auto* rope = engine::GameObject::Create("Rope", &s.transform())->AddComponent<engine::LineRenderer>();
    // A non-zero x shows that following the ring changes the height and leaves x as it was.
    rope->SetPosition(0, Vector3(0.2f, 0.0f, 0.3f));
    s.rings = {ring0, ring1};
    s.ropes = {rope};
    t.Finger(true);
    for (const Case c :
         {Case{0.0f, 0.0f, 1.0f}, Case{3.0f, 1.0f, 0.0f}, Case{6.0f, 0.0f, 1.0f}, Case{1.5f, 0.5f, 0.5f}}) {
        SCOPED_TRACE(c.clock);
        // The frame adds one step to the timer before the rings are placed, so the timer is set
        // one step short to land on the wanted clock value. For a clock of 0 it therefore starts
        // slightly negative.
        s.timer = c.clock - static_cast<float>(kStep);
        t.Step();
        EXPECT_NEAR(s.ringLerp[0], c.ring0, 1e-3f);
        EXPECT_NEAR(s.ringLerp[1], c.ring1, 1e-3f);
        // The lerp picks a height between -1.475 and 1.3. At a clock of 1.5 it is 0.5, which puts
        // the ring at -0.0875 and the rope's first point 0.28 above it.
        EXPECT_NEAR(ring0->transform().localPosition().y, engine::Lerp(-1.475f, 1.3f, c.ring0), 1e-2f);
        EXPECT_NEAR(rope->GetPosition(0).y, ring0->transform().localPosition().y + 0.28f, 1e-5f);
        EXPECT_FLOAT_EQ(rope->GetPosition(0).x, 0.2f);
    }
    // Cycles of no length stand still rather than turning everything into NaN.
    s.ringTime = 0.0f;
    s.knobTime = 0.0f;
    t.Step();
    EXPECT_FALSE(std::isnan(ring0->transform().localPosition().y));
    EXPECT_FLOAT_EQ(s.knobLerp, 0.0f);
}

TEST(SmartPhoneScanner, JammedFlapsStillOpenOverTheFadeWhileTheScreenStaysDark) {
    EraWorld<game::SmartPhoneScanner> t;
    auto* flap = engine::GameObject::Create("Flap", &t.era->transform());
    t.era->topFlap = flap;
    t.era->topFlapOpenRot = engine::Euler(90.0f, 0.0f, 0.0f);
    t.Jam();
    t.Finger(true);
    // Half of the quarter-second fade. An even turn would have reached 45 of the 90 degrees, and
    // the wide bounds leave room for easing and frame rounding.
    t.Seconds(0.125);
    const float halfWay = engine::Angle(flap->transform().localRotation(), engine::Quaternion(1, 0, 0, 0));
    EXPECT_GT(halfWay, 30.0f);
    EXPECT_LT(halfWay, 70.0f);
    t.Seconds(0.2);
    EXPECT_TRUE(Near(flap->transform().localRotation(), t.era->topFlapOpenRot));
    EXPECT_FLOAT_EQ(t.Amount(), 0.0f);
    EXPECT_TRUE(t.noise->activeSelf());
}

TEST(PirateScanner, FlamesWaitForAnUnjammedTurnOn) {
    EraWorld<game::PirateScanner> t;
    auto* flame =
        engine::GameObject::Create("Flame", &t.era->transform())->AddComponent<engine::ParticleSystem>();
    // Kept from starting by itself, so a playing flame can only be the scanner's doing.
    flame->playOnAwake = false;
    flame->Stop();
    t.era->fireparticles = {flame};
    game::Jammer* jammer = t.Jam();
    t.Finger(true);
    EXPECT_FALSE(flame->isPlaying());
    jammer->isJamming = false;  // the jam ends
    t.Step(5);
    // The screen is still on from the first touch, so this one is no turn-on and must not light
    // the flames even though the jam is over.
    t.Finger(true);
    EXPECT_FALSE(flame->isPlaying());
    t.Finger(false);
    // Half a second lets the screen finish going off, so the next touch is a real turn-on.
    t.Step(30);
    t.Finger(true);
    EXPECT_TRUE(flame->isPlaying());
}
