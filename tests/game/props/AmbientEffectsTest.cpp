/*
 * Exercises props that run by themselves once active: a teleport effect, a falling ladder, a
 * shaking object, lamps, a spinner and a blinker. Most tests create the object inactive, add the
 * component, set its fields and then activate it, so that it starts with those values. TimedWorld
 * advances the frames and counts sounds, and the tests sample the state at chosen moments. Scanner
 * props are switched through PlayerInput::OnScannerControl, the event that player input itself
 * raises.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/characters/PeopleWorld.h"
#include "game/level/PlayerInput.h"
#include "game/props/AlarmLight.h"
#include "game/props/GameObjectBlink.h"
#include "game/props/LadderFall.h"
#include "game/props/ShakeObject.h"
#include "game/props/SmallLightFlash.h"
#include "game/props/Spinner.h"
#include "game/props/TeleportEffect.h"
#include "game/triggers/TimedWorld.h"
#include "support/LogCapture.h"

using namespace game_test;
using engine::Vector3;

namespace {

// False for NaN as well as infinity, the usual results of dividing by a zero length or height.
bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

// The sound falls between 0.55 and 0.65 s after activation, and by 1.25 s the effect has switched
// its own object off. Plays counts across passes, so the second pass expects 1 and then 2; a cycle
// that kept its old clock would play too early or not at all.
TEST(TeleportEffect, EachActivationRestartsTheCycleAndItsSound) {
    TimedWorld t;
    t.sound->teleportSFX =
        game::AudioClipInfo(engine::AudioClipLibrary::Declare("teleport", 1.0f), 0.4f, 128, 0.0f);
    auto* go = engine::GameObject::Create("Teleport");
    go->SetActive(false);
    auto* fx = go->AddComponent<game::TeleportEffect>();
    auto* ring = engine::GameObject::Create("Ring", &go->transform());
    fx->teleportRings = {ring};
    fx->ringHeights = {Vector3(0, 1, 0)};
    fx->ringHeightOverTime = engine::AnimationCurve::Linear(0, 0, 1, 1);
    fx->ringScaleCurvebyHeight = engine::AnimationCurve::Linear(0, 1, 1, 0);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        go->SetActive(true);
        t.StepSeconds(0.55);
        EXPECT_EQ(t.Plays("teleport"), pass);
        t.StepSeconds(0.1);
        EXPECT_EQ(t.Plays("teleport"), pass + 1);
        EXPECT_TRUE(go->activeSelf());
        t.StepSeconds(0.6);
        EXPECT_FALSE(go->activeSelf());
    }
    // Rings starting at height 0 are sized without dividing by it.
    fx->ringStart = Vector3(0.0f);
    go->SetActive(true);
    t.StepSeconds(0.3);
    EXPECT_TRUE(Finite(ring->transform().localScale()));
}

// While the holder lives the ladder must not move. Death and destruction are tried separately,
// because a destroyed holder has no status left to read.
TEST(LadderFall, FallsOnceItsHolderIsDeadOrGone) {
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy);
        TimedWorld t;
        people_test::Person holder = people_test::MakePerson("Holder", game::InsideType::Human);
        auto* trigger = engine::GameObject::Create("T")->AddComponent<CountingTrigger>();
        auto* go = engine::GameObject::Create("Ladder");
        go->SetActive(false);
        auto* ladder = go->AddComponent<game::LadderFall>();
        ladder->ladderHoldingCharacter = holder.c;
        ladder->targetRotationVector = {90, 0, 0};
        ladder->fallTime = 1.0f;
        ladder->triggerTime = 2.0f;  // beyond the fall: fired at its end
        ladder->fallCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        ladder->interactOnFall = {game::InteractPlayer(trigger, 0, false)};
        go->SetActive(true);
        t.StepSeconds(0.5);
        EXPECT_TRUE(engine::SameRotation(go->transform().rotation(), engine::Quaternion(1, 0, 0, 0)));
        if (destroy)
            engine::Destroy(&holder.go());
        else
            holder.c->currentStatus = game::CharacterStatus::Dead;
        // Covers the whole fall of 1 s with some frames to spare.
        t.StepSeconds(1.2);
        EXPECT_TRUE(engine::SameRotation(go->transform().rotation(), engine::Euler(90, 0, 0)));
        t.Step();
        // Exactly one: the trigger time of 2 s is past the fall, yet it must neither be lost nor
        // fire twice.
        EXPECT_EQ(trigger->triggered, 1);
    }
}

// A delay of 0.025 s lasts longer than one frame of 1/60 s, and a delay of 0 leaves no length to
// divide the progress by. Both must give finite positions.
TEST(ShakeObject, StaysNearItsOriginAndAShakeOfNoLengthStillWorks) {
    for (const float delay : {0.025f, 0.0f}) {
        SCOPED_TRACE(delay);
        TimedWorld t;
        auto* go = engine::GameObject::Create("Shaky");
        go->SetActive(false);
        auto* shake = go->AddComponent<game::ShakeObject>();
        shake->shakesDelay = delay;
        go->SetActive(true);
        bool moved = false;
        for (int i = 0; i < 30; ++i) {
            t.Step();
            const Vector3 p = go->transform().localPosition();
            ASSERT_TRUE(Finite(p));
            // The tiny extra allows for float rounding at the limit of 0.1.
            EXPECT_LE(std::fabs(p.x), 0.1f + 1e-6f);
            moved = moved || p != Vector3(0.0f);
        }
        // Guards against passing with an object that never shook.
        EXPECT_TRUE(moved);
    }
}

TEST(SmallLightFlash, AScannerLampIsDarkWheneverTheScreenIsOff) {
    TimedWorld t;
    auto on = engine::MaterialRef(std::make_shared<engine::Material>("on"));
    auto off = engine::MaterialRef(std::make_shared<engine::Material>("off"));
    auto* go = engine::GameObject::Create("Lamp");
    go->SetActive(false);
    auto* mesh = go->AddComponent<engine::MeshRenderer>();
    auto* lamp = go->AddComponent<game::SmallLightFlash>();
    lamp->scanner = true;
    lamp->lightOnMat = on;
    lamp->lightOffMat = off;
    lamp->timeRange = {0.1f, 0.2f};
    go->SetActive(true);
    t.StepSeconds(0.5);
    // Thirty frames are 0.5 s, longer than two of the slowest flash waits of 0.2 s, so a lamp that
    // ignored the scanner would be caught lit.
    for (int i = 0; i < 30; ++i) {
        t.Step();
        EXPECT_EQ(mesh->sharedMaterial().Get(), off.Get());
    }
    game::PlayerInput::OnScannerControl.Invoke(true, Vector3(0.0f));
    bool lit = false;
    // The wait lies somewhere between 0.1 and 0.2 s, so the test asks for one lit frame within a
    // second, not for a particular one.
    for (int i = 0; i < 60; ++i) {
        t.Step();
        lit = lit || mesh->sharedMaterial().Get() == on.Get();
    }
    EXPECT_TRUE(lit);
    game::PlayerInput::OnScannerControl.Invoke(false, Vector3(0.0f));
    t.Step(2);
    EXPECT_EQ(mesh->sharedMaterial().Get(), off.Get());
}

// The component removes itself and leaves its object in place, which is why go can still be asked
// for it.
TEST(SmallLightFlash, WithoutAMeshRendererItWarnsAndGoes) {
    TimedWorld t;
    testing_support::LogCapture log;
    auto* go = engine::GameObject::Create("Bare");
    go->AddComponent<game::SmallLightFlash>();
    t.Step(2);
    EXPECT_TRUE(log.HasWarning("Mesh Renderer not found Bare"));
    EXPECT_EQ(go->GetComponent<game::SmallLightFlash>(), nullptr);
}

TEST(Spinner, AScannerSpinnerStandsStillUntilTheScannerIsUsed) {
    TimedWorld t;
    auto* go = engine::GameObject::Create("Fan");
    go->SetActive(false);
    auto* spinner = go->AddComponent<game::Spinner>();
    spinner->scanner = true;
    spinner->rotationVector = {0, 90, 0};
    go->SetActive(true);
    t.StepSeconds(0.5);
    EXPECT_TRUE(engine::SameRotation(go->transform().rotation(), engine::Quaternion(1, 0, 0, 0)));
    game::PlayerInput::OnScannerControl.Invoke(true, Vector3(0.0f));
    // Sixty frames make one second, so 90 degrees a second gives 90. A single event is enough to
    // keep it turning; the 0.1 allows for rounding summed over the frames.
    t.Step(60);
    EXPECT_NEAR(engine::Angle(go->transform().rotation(), engine::Quaternion(1, 0, 0, 0)), 90.0f, 0.1f);
}

// Starting on means starting at the peak of 5, starting off at 0. With a pulse time of 0 the light
// stays at 0 even when it starts on, and must not become NaN.
TEST(AlarmLight, PulsesOnATriangleWaveAndAPulseOfNoLengthHoldsStill) {
    struct Case {
        bool startOn;
        float pulseTime;
        float intensityAfterAFrame;
    };
    for (const Case c : {Case{true, 3.0f, 5.0f}, Case{false, 3.0f, 0.0f}, Case{true, 0.0f, 0.0f}}) {
        SCOPED_TRACE(c.pulseTime);
        TimedWorld t;
        auto* go = engine::GameObject::Create("Alarm");
        go->SetActive(false);
        auto* alarm = go->AddComponent<game::AlarmLight>();
        alarm->alarmLight = go->AddComponent<engine::Light>();
        alarm->startOn = c.startOn;
        alarm->pulseTime = c.pulseTime;
        go->SetActive(true);
        t.Step(2);
        // The slack of 0.1 leaves room for the little the wave moves in these two frames.
        EXPECT_NEAR(alarm->alarmLight->intensity, c.intensityAfterAFrame, 0.1f);
        EXPECT_TRUE(std::isfinite(alarm->alarmLight->intensity));
    }
}

TEST(GameObjectBlink, ShowsAfterTheFirstWaitThenAfterEveryOffTime) {
    TimedWorld t;
    auto* target = engine::GameObject::Create("Lamp");
    target->SetActive(false);
    auto* go = engine::GameObject::Create("Blinker");
    go->SetActive(false);
    auto* blink = go->AddComponent<game::GameObjectBlink>();
    blink->gameobjectToBlink = target;
    blink->startTime = 2.0f;
    go->SetActive(true);
    struct Sample {
        double at;
        bool shown;
    };
    double now = 0.0;
    for (const Sample s : {Sample{1.9, false}, Sample{2.1, true}, Sample{2.6, false}, Sample{3.4, false},
                           Sample{3.6, true}, Sample{4.1, false}}) {
        // StepSeconds takes a duration, so the absolute sample times are turned into differences.
        t.StepSeconds(s.at - now);
        now = s.at;
        EXPECT_EQ(target->activeSelf(), s.shown) << s.at;
    }
}
