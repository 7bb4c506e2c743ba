/*
 * Follows the longer scripted scenes through their phases: a cage door, an alien pod, a battering
 * ram and a fall from a plank. The tests add up the phase times and look inside a phase or just
 * after its end, where sound, haptic and pose should change together. They also cover what a reset
 * does partway and which triggers refuse to run twice. The ram tests share one fixture, so their
 * phase times are set in a single place.
 */
#include <gtest/gtest.h>

#include "engine/base/MathUtil.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/triggers/TimedWorld.h"
#include "game/triggers/TriggerAlienKingInitialCapture.h"
#include "game/triggers/TriggerAlienPod.h"
#include "game/triggers/TriggerPlayerPlank.h"
#include "game/triggers/TriggerRam.h"
#include "game/ui/UITransition.h"

using namespace game_test;
using engine::Haptics;

TEST(TriggerAlienKingInitialCapture, DoorSwingsShutThenSlamsOnce) {
    TimedWorld tw;
    tw.w.LoadToStartPanel();
    auto* cage = engine::GameObject::Create("Cage")->AddComponent<game::TriggerAlienKingInitialCapture>();
    auto* door = engine::GameObject::Create("CageDoor");
    // The door starts hidden, and the trigger has to show it within the call, before a frame has
    // passed.
    door->SetActive(false);
    cage->doorGO = door;
    auto* sparks = engine::GameObject::Create("Sparks")->AddComponent<engine::ParticleSystem>();
    auto* dust = engine::GameObject::Create("Dust")->AddComponent<engine::ParticleSystem>();
    for (auto* p : {sparks, dust}) p->Stop();
    cage->insideSparks = sparks;
    cage->doorSlamParticles = dust;
    tw.Step();
    cage->Trigger();
    EXPECT_TRUE(door->activeSelf());
    EXPECT_TRUE(sparks->isPlaying());
    EXPECT_FALSE(dust->isPlaying());
    tw.StepSeconds(0.5);
    // Angle gives the degrees left to the shut pose. Halfway through the swing of about a second
    // 90 remain, and just after its end fewer than 5.
    EXPECT_NEAR(engine::Angle(door->transform().localRotation(), engine::Euler(-90, 0, 0)), 90.0f, 5.0f);
    tw.StepSeconds(0.55);
    EXPECT_TRUE(dust->isPlaying());
    EXPECT_LT(engine::Angle(door->transform().localRotation(), engine::Euler(-90, 0, 0)), 5.0f);
    EXPECT_EQ(tw.Plays("carCrash"), 1);
    EXPECT_EQ(tw.Haptic(Haptics::Type::HeavyImpact), 1);
    EXPECT_TRUE(tw.Shaking());
    cage->Trigger();  // guarded until reset
    tw.StepSeconds(1.5);
    EXPECT_EQ(tw.Plays("carCrash"), 1);
    cage->ResetTrigger();
    // No frame passes between reset and trigger, so the reset has to lift the guard within its own
    // call.
    cage->Trigger();
    tw.StepSeconds(1.1);
    EXPECT_EQ(tw.Plays("carCrash"), 2);
}

TEST(TriggerAlienPod, DrainsAndOpensThenClosesAndRefills) {
    TimedWorld tw;
    auto* pod = engine::GameObject::Create("Pod")->AddComponent<game::TriggerAlienPod>();
    auto* door = engine::GameObject::Create("PodDoor");
    auto* fluid = engine::GameObject::Create("Fluid");
    pod->door = door;
    pod->fluid = fluid;
    tw.Step();
    pod->Trigger();
    tw.StepSeconds(0.25);
    // The fluid drains by shrinking along z over half a second, so at 0.25 s its scale is about
    // 0.5.
    EXPECT_NEAR(fluid->transform().localScale().z, 0.5f, 0.05f);
    EXPECT_EQ(tw.Plays("alienDoorOpen"), 0);  // the door opens once drained
    tw.StepSeconds(0.3);
    EXPECT_EQ(fluid->transform().localScale(), glm::vec3(1, 1, 0));
    EXPECT_EQ(tw.Plays("alienDoorOpen"), 1);
    tw.StepSeconds(0.3);
    EXPECT_LT(engine::Angle(door->transform().localRotation(), engine::Euler(90, 0, 180)), 15.0f);
    pod->ResetTrigger();
    // Closing plays the same clip as opening, and it does so inside the reset call.
    EXPECT_EQ(tw.Plays("alienDoorOpen"), 2);
    tw.StepSeconds(0.55);
    EXPECT_TRUE(engine::SameRotation(door->transform().localRotation(), engine::Euler(90, 0, 0)));
    // Refilling is slower than draining and starts later. The sum allows half a second of pause
    // and then 1.5 s of filling to reach half, so a full refill takes about 3 s, and the last wait
    // of 1.6 s completes it.
    tw.StepSeconds(0.5 + 1.5);
    EXPECT_NEAR(fluid->transform().localScale().z, 0.5f, 0.05f);
    tw.StepSeconds(1.6);
    EXPECT_EQ(fluid->transform().localScale(), glm::vec3(1, 1, 1));
}

namespace {

// A ram at the origin, its wound-up pose, with the door 2 units along z. One cycle takes 3 s: wait
// until 0.5 s, charge until 1.5 s, rest at the door until 2 s, wind back until 3 s.
struct RamYard {
    TimedWorld tw;
    game::TriggerRam* ram = nullptr;
    engine::Rigidbody* body = nullptr;

    RamYard() {
        auto* doorHit = engine::GameObject::Create("DoorHit");
        doorHit->transform().SetPosition({0, 0, 2});
        auto* windUp = engine::GameObject::Create("WindUp");
        auto* ramObject = engine::GameObject::Create("Ram");
        body = ramObject->AddComponent<engine::Rigidbody>();
        // The body starts kinematic and without gravity, so the later checks can tell a ram still
        // driven by its sequence from one that has been dropped.
        body->isKinematic = true;
        body->useGravity = false;
        ram = ramObject->AddComponent<game::TriggerRam>();
        ram->doorHitGO = doorHit;
        ram->windUpGO = windUp;
        ram->ramRB = body;
        ram->windUpWait = 0.5f;
        ram->doorHitTime = 1.0f;
        ram->doorHitWait = 0.5f;
        ram->windUpTime = 1.0f;
        // Linear curves turn time straight into distance: 0.5 s into the 1 s charge the ram is at
        // z = 1.
        ram->doorHitCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        ram->windUpCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        tw.w.LoadToStartPanel();
        tw.Step();
    }
    float Z() const { return ram->transform().position().z; }
};

}  // namespace

TEST(TriggerRam, SwingsToTheDoorHitsAndWindsBack) {
    RamYard y;
    y.ram->Trigger();
    y.tw.StepSeconds(0.5 + 0.5);
    EXPECT_NEAR(y.Z(), 1.0f, 0.1f);
    y.tw.StepSeconds(0.55);
    EXPECT_EQ(y.Z(), 2.0f);
    EXPECT_EQ(y.tw.Plays("carCrash"), 1);
    EXPECT_EQ(y.tw.Haptic(Haptics::Type::HeavyImpact), 1);
    y.tw.StepSeconds(0.5 + 1.0);
    EXPECT_EQ(y.Z(), 0.0f);
    EXPECT_TRUE(y.body->isKinematic);
}

TEST(TriggerRam, ResetDuringTheChargeStopsTheRamWhereItIsThenDropsIt) {
    RamYard y;
    y.ram->Trigger();
    y.tw.StepSeconds(0.5 + 0.5);
    y.ram->ResetTrigger();
    const float stoppedAt = y.Z();
    y.tw.StepSeconds(0.5);
    EXPECT_EQ(y.Z(), stoppedAt);
    EXPECT_TRUE(y.body->isKinematic);  // the cycle still runs out its time
    // This reaches 3.6 s from the trigger, past the 3 s cycle. By then the ram has been handed to
    // physics, and the crash it never reached has not sounded.
    y.tw.StepSeconds(0.5 + 0.5 + 1.1);
    EXPECT_EQ(y.tw.Plays("carCrash"), 0);
    EXPECT_FALSE(y.body->isKinematic);
    EXPECT_TRUE(y.body->useGravity);
}

TEST(TriggerPlayerPlank, RigFallsAlongItsCurvesWithASplashOncePerLevel) {
    TimedWorld tw;
    auto* panelObject = engine::GameObject::Create("Background", &tw.w.ui->transform());
    // The panel starts inactive, so finding it active after the splash shows that the fall
    // switched it on.
    panelObject->SetActive(false);
    panelObject->AddComponent<engine::RectTransform>();
    auto* panel = panelObject->AddComponent<game::UITransition>();
    tw.w.ui->backgroundPanel = panel;
    tw.w.LoadToStartPanel();
    tw.w.player->transform().SetPosition({0, 10, 0});
    auto* plank = engine::GameObject::Create("Plank")->AddComponent<game::TriggerPlayerPlank>();
    plank->fallTime = 1.0f;
    plank->fallPos = {4, 0, 8};
    // A constant 0.5 holds x at half of 4 for the whole fall, which makes the x check independent
    // of timing. The end position of 4 therefore cannot come from the curve and has to be set when
    // the fall finishes.
    plank->xCurve = engine::AnimationCurve::Constant(0, 1, 0.5f);
    plank->yCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    tw.Step();
    plank->ResetTrigger();  // either call starts the fall
    EXPECT_TRUE(tw.Shaking());
    tw.StepSeconds(0.5);
    const glm::vec3 mid = tw.w.player->transform().position();
    EXPECT_FLOAT_EQ(mid.x, 2.0f);
    EXPECT_NEAR(mid.y, 5.0f, 0.2f);
    EXPECT_NEAR(mid.z, 4.0f, 0.2f);
    EXPECT_EQ(tw.Plays("waterImpact"), 0);
    tw.StepSeconds(0.4);
    EXPECT_EQ(tw.Plays("waterImpact"), 1);
    EXPECT_TRUE(panelObject->activeSelf());
    tw.StepSeconds(0.5);
    EXPECT_EQ(tw.w.player->transform().position(), glm::vec3(4, 0, 8));
    EXPECT_EQ(tw.Haptic(Haptics::Type::HeavyImpact), 2);
    // The player is put back up and must stay there, since the plank has already been used in this
    // level.
    tw.w.player->transform().SetPosition({0, 10, 0});
    plank->Trigger();
    tw.StepSeconds(1.2);
    EXPECT_EQ(tw.w.player->transform().position(), glm::vec3(0, 10, 0));
}
