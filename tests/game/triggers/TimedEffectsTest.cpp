/*
 * Checks the triggers that run effects over time: guns, arrow flights, destruction, repeated
 * explosions, light flashes and a spinning object. Random waits are pinned by giving a range two
 * equal ends, which lets a test say on which side of an event a given moment falls. Several checks
 * come straight after Trigger with no frame stepped, so they also fix what must happen inside the
 * call itself. Results are read from the recorded sounds and haptics, the captured log and the
 * state of the objects.
 */
#include <gtest/gtest.h>

#include "engine/base/MathUtil.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/triggers/TimedWorld.h"
#include "game/triggers/TriggerArrowFlight.h"
#include "game/triggers/TriggerDestruction.h"
#include "game/triggers/TriggerFlashReveal.h"
#include "game/triggers/TriggerGuns.h"
#include "game/triggers/TriggerPeriodicExplosions.h"
#include "game/triggers/TriggerSpinObject.h"
#include "support/LogCapture.h"

using namespace game_test;
using engine::Haptics;

TEST(TriggerGuns, EvenGunsFireAtOnceOddOnesAfterAPauseUntilReset) {
    TimedWorld tw;
    testing_support::LogCapture log;
    auto* guns = engine::GameObject::Create("Guns")->AddComponent<game::TriggerGuns>();
    std::vector<engine::ParticleSystem*> barrels;
    for (int i = 0; i < 3; ++i) {
        barrels.push_back(engine::GameObject::Create("Barrel")->AddComponent<engine::ParticleSystem>());
        // Barrels are kept from playing on their own, so isPlaying further down can only be the
        // work of the trigger.
        barrels.back()->playOnAwake = false;
        barrels.back()->Stop();
        guns->guns.emplace_back(barrels.back());
    }
    guns->firingTime = 0.5f;
    // Equal ends make the pause 0.2 s every time. At 0.25 s gun 1 has finished its pause and
    // shoots, while gun 0 is still inside its first 0.5 s of firing and has not logged a shot.
    guns->waitRange = {0.2f, 0.2f};
    tw.Step();
    guns->Trigger();
    EXPECT_TRUE(barrels[0]->isPlaying());
    EXPECT_FALSE(barrels[1]->isPlaying());
    EXPECT_TRUE(barrels[2]->isPlaying());
    EXPECT_TRUE(log.HasInfo("Starting 1"));
    tw.StepSeconds(0.25);
    EXPECT_TRUE(log.HasInfo("Shooting 1"));
    EXPECT_FALSE(log.HasInfo("Shooting 0"));
    // Aimed round x = 180: the barrel now points backwards and a little up or down.
    EXPECT_LT(barrels[1]->transform().forward().z, -0.9f);
    guns->Trigger();  // already firing: no second set of sequences
    tw.Step();
    EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                            [](const auto& l) { return l.text == "Starting 0"; }),
              1);
    guns->ResetTrigger();
    // One second is longer than a whole round of 0.5 s firing and 0.2 s pause, so each gun reaches
    // its end from whichever part of the round the reset caught it in.
    tw.StepSeconds(1.0);
    for (const char* line : {"Ending 0", "Ending 1", "Ending 2"}) EXPECT_TRUE(log.HasInfo(line)) << line;
}

namespace {

// A shooting range for the arrow tests: the target stands at the origin and the launch point 100
// units away along negative z, so an arrow in flight has a growing z.
struct ArrowRange {
    TimedWorld tw;
    game::TriggerArrowFlight* bow = nullptr;
    engine::GameObject* launch = nullptr;

    ArrowRange() {
        auto* prefab = engine::GameObject::Create("Arrow");
        // The prefab is inactive, and the pool test expects the arrows made from it to be inactive
        // as well until they are launched.
        prefab->SetActive(false);
        launch = engine::GameObject::Create("Launch");
        launch->transform().SetPosition({0, 0, -100});
        bow = engine::GameObject::Create("Target")->AddComponent<game::TriggerArrowFlight>();
        bow->arrowPrefab = prefab;
        bow->arrowInWorld = launch;
        // The pool is filled once a level is current, so the level is loaded before the frame is
        // stepped. Without both, arrowPool would be empty and ArrowPos would index out of range.
        tw.w.LoadToStartPanel();
        tw.Step();
    }
    // Valid for indexes 0 to 4, the size of the pool, and only after the constructor's step has
    // filled it.
    glm::vec3 ArrowPos(int i) const { return bow->arrowPool[static_cast<size_t>(i)]->transform().position(); }
};

}  // namespace

TEST(TriggerArrowFlight, PoolIsMadeOnceALevelIsCurrent) {
    ArrowRange r;
    ASSERT_EQ(r.bow->arrowPool.size(), 5u);
    for (const auto& arrow : r.bow->arrowPool) EXPECT_FALSE(arrow->activeSelf());
}

TEST(TriggerArrowFlight, FlightReachesItsTargetNearThePosition) {
    ArrowRange r;
    r.bow->Trigger();
    EXPECT_TRUE(r.bow->arrowPool[0]->activeSelf());
    // 100 units at 16 units a second take 6.25 s, and 0.2 s more lets the arrow arrive.
    r.tw.StepSeconds(100.0 / 16.0 + 0.2);
    const glm::vec3 p = r.ArrowPos(0);
    EXPECT_FLOAT_EQ(p.x, 0.0f);
    // The landing point may differ from the target's position by up to a quarter unit in y and z,
    // while x must match.
    EXPECT_LE(std::abs(p.y), 0.25f);
    EXPECT_LE(std::abs(p.z), 0.25f);
}

// The pool is a ring of five. The arrow next in line is stopped ahead of its reuse, so after five
// launches nextArrow wraps to 0 and arrow 0 halts while the others fly on.
TEST(TriggerArrowFlight, AFullVolleyStopsTheFirstArrowAndTheSixthReusesIt) {
    ArrowRange r;
    for (int i = 0; i < 5; ++i) r.bow->Trigger();
    EXPECT_EQ(r.bow->nextArrow, 0);
    EXPECT_EQ(r.bow->arrowTotal, 5);
    const glm::vec3 firstAfterLaunch = r.ArrowPos(0);
    const glm::vec3 lastAfterLaunch = r.ArrowPos(4);
    r.tw.Step(3);
    EXPECT_EQ(r.ArrowPos(0), firstAfterLaunch);  // stopped in the frame after the fifth launch
    EXPECT_NE(r.ArrowPos(4), lastAfterLaunch);
    // Read before the sixth launch, when arrow 1 has flown three frames. That launch makes arrow 1
    // the next in line, so it must still be at exactly this point three frames later.
    const glm::vec3 secondBefore = r.ArrowPos(1);
    r.bow->Trigger();
    EXPECT_EQ(r.bow->nextArrow, 1);
    const glm::vec3 relaunched = r.ArrowPos(0);
    EXPECT_LT(relaunched.z, firstAfterLaunch.z + 0.01f);  // back at the launch point
    r.tw.Step(3);
    EXPECT_GT(r.ArrowPos(0).z, relaunched.z);
    EXPECT_EQ(r.ArrowPos(1), secondBefore);  // arrow 1 is next in line: it stopped
}

TEST(TriggerArrowFlight, ResetIsNotSupported) {
    ArrowRange r;
    // Captured from here on, so messages from building the range are left out. The expected text
    // starts with the name of the object that carries the trigger.
    testing_support::LogCapture log;
    r.bow->ResetTrigger();
    EXPECT_TRUE(log.HasError("Target: arrow flights cannot be reset"));
}

TEST(TriggerDestruction, FreesItsExplosionsThenShakesAndDisappears) {
    // The second round starts with triggered already set, which must turn Trigger into a no-op:
    // the blast stays hidden under the barrel, the barrel survives, and there is no shake or
    // haptic.
    for (bool alreadyTriggered : {false, true}) {
        SCOPED_TRACE(alreadyTriggered);
        TimedWorld tw;
        tw.w.LoadToStartPanel();
        auto* barrel = engine::GameObject::Create("Barrel");
        // The blast starts as a child of the barrel, so it has to be detached before the barrel is
        // destroyed or it would go with it.
        auto* blast = engine::GameObject::Create("Blast", &barrel->transform());
        blast->SetActive(false);
        auto* destruction = barrel->AddComponent<game::TriggerDestruction>();
        // The null entry checks that an empty slot does not keep the rest of the sequence from
        // running.
        destruction->explosions = {blast, nullptr};
        destruction->startWait = 0.2f;
        destruction->explodeWait = 0.3f;
        destruction->shakeScreen = true;
        destruction->triggered = alreadyTriggered;
        // The barrel is gone by the end of the first round, so its survival is asked through this
        // reference and not the raw pointer.
        engine::Ref<engine::GameObject> barrelRef = barrel;
        tw.Step();
        destruction->Trigger();
        // The two waits add up. The blast is freed at 0.2 s, seen here at 0.25 s, and the barrel
        // goes at 0.2 + 0.3 = 0.5 s, seen below at 0.6 s.
        tw.StepSeconds(0.25);
        EXPECT_EQ(blast->activeSelf(), !alreadyTriggered);
        EXPECT_EQ(blast->transform().parent() == nullptr, !alreadyTriggered);
        tw.StepSeconds(0.35);
        EXPECT_EQ(static_cast<bool>(barrelRef), alreadyTriggered);
        EXPECT_EQ(tw.Shaking(), !alreadyTriggered);
        EXPECT_EQ(tw.Haptic(Haptics::Type::HeavyImpact), alreadyTriggered ? 0 : 1);
    }
}

TEST(TriggerPeriodicExplosions, FirstBlastAtOnceAndAResetDuringTheWaitEndsIt) {
    TimedWorld tw;
    tw.w.LoadToStartPanel();
    auto* war = engine::GameObject::Create("War")->AddComponent<game::TriggerPeriodicExplosions>();
    war->randomTimeRange = {1.0f, 1.0f};
    tw.Step();
    war->Trigger();
    // No frame has been stepped since Trigger, so the first blast has to come from the call
    // itself.
    EXPECT_EQ(tw.Plays("explosion"), 1);
    EXPECT_EQ(tw.Haptic(Haptics::Type::MediumImpact), 1);
    EXPECT_TRUE(tw.Shaking());
    tw.StepSeconds(1.05);
    EXPECT_EQ(tw.Plays("explosion"), 2);
    // The reset lands early in the second 1 s wait. Three further seconds would bring more blasts
    // if the loop still ran.
    war->ResetTrigger();
    tw.StepSeconds(3.0);
    EXPECT_EQ(tw.Plays("explosion"), 2);
    // Ended: a new trigger starts again at once.
    war->Trigger();
    EXPECT_EQ(tw.Plays("explosion"), 3);
}

// The haptic follows taptic alone, whatever the sound settings are. Boop with both switches on
// plays neither an explosion nor a boop but still gives its medium impact.
TEST(TriggerPeriodicExplosions, SoundSwitchesAndNonExplosionNames) {
    using Names = game::TriggerSFX::TriggerSFXNames;
    struct Case {
        Names name;
        bool sfx;
        bool taptic;
        int explosions;
        int boops;
    };
    for (const Case& c : {Case{Names::Explosion, false, false, 0, 0}, Case{Names::Boop, true, true, 0, 0},
                          Case{Names::Explosion, true, false, 1, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.name));
        TimedWorld tw;
        auto* war = engine::GameObject::Create("War")->AddComponent<game::TriggerPeriodicExplosions>();
        war->explosionSound = c.name;
        war->sfx = c.sfx;
        war->taptic = c.taptic;
        tw.Step();
        war->Trigger();
        EXPECT_EQ(tw.Plays("explosion"), c.explosions);
        EXPECT_EQ(tw.Plays("boop"), c.boops);
        EXPECT_EQ(tw.Haptic(Haptics::Type::MediumImpact), c.taptic ? 1 : 0);
    }
}

TEST(TriggerFlashReveal, MissingPartsAreReportedAndTheTriggerRemoved) {
    struct Case {
        bool flash0, flash1, stencil;
        const char* error;
    };
    for (const Case& c :
         {Case{false, true, true, "Flash 0 is null"}, Case{true, false, true, "Flash 1 is null"},
          Case{true, true, false, "Stencil is null"}}) {
        SCOPED_TRACE(c.error);
        TimedWorld tw;
        testing_support::LogCapture log;
        auto* reveal = engine::GameObject::Create("Reveal")->AddComponent<game::TriggerFlashReveal>();
        // The parts are assigned after AddComponent, so the check for missing ones has to run in
        // the step that follows. Each case leaves out exactly one part, which ties the message to
        // that part.
        if (c.flash0) reveal->flash0 = engine::GameObject::Create("F0")->AddComponent<engine::Light>();
        if (c.flash1) reveal->flash1 = engine::GameObject::Create("F1")->AddComponent<engine::Light>();
        if (c.stencil) reveal->stencil = engine::GameObject::Create("Stencil");
        engine::Ref<game::TriggerFlashReveal> ref = reveal;
        tw.Step();
        EXPECT_TRUE(log.HasError(c.error));
        EXPECT_FALSE(ref);
    }
}

TEST(TriggerFlashReveal, FlashesInTurnShowingTheStencilUntilReset) {
    TimedWorld tw;
    auto* reveal = engine::GameObject::Create("Reveal")->AddComponent<game::TriggerFlashReveal>();
    auto* f0 = engine::GameObject::Create("F0")->AddComponent<engine::Light>();
    auto* f1 = engine::GameObject::Create("F1")->AddComponent<engine::Light>();
    f0->intensity = 4.0f;
    f1->intensity = 2.0f;
    auto* stencil = engine::GameObject::Create("Stencil");
    reveal->flash0 = f0;
    reveal->flash1 = f1;
    reveal->stencil = stencil;
    // With wait and flash both fixed at 0.5 s, the first light is on from 0.5 to 1.0 s and the
    // second from 1.5 to 2.0 s. The checks at 0.6, 1.1 and 1.6 s fall inside the first flash, the
    // gap and the second flash.
    reveal->flashWaitRange = {0.5f, 0.5f};
    reveal->flashTime = 0.5f;
    reveal->flashCurve = engine::AnimationCurve::Constant(0, 1, 2.0f);  // clamped to full
    tw.Step();
    EXPECT_FALSE(stencil->activeSelf());
    reveal->Trigger();
    tw.StepSeconds(0.6);
    EXPECT_TRUE(stencil->activeSelf());
    EXPECT_TRUE(f0->enabled());
    // The curve scales the light's own intensity. Its value of 2 is held to 1, so the light shows
    // its original 4 and not 8.
    EXPECT_FLOAT_EQ(f0->intensity, 4.0f);
    EXPECT_EQ(tw.Plays("shutter"), 1);
    tw.StepSeconds(0.5);
    EXPECT_FALSE(f0->enabled());
    EXPECT_FALSE(stencil->activeSelf());
    tw.StepSeconds(0.5);
    EXPECT_TRUE(f1->enabled());
    EXPECT_EQ(tw.Plays("shutter"), 2);
    // The reset comes during the second flash, so the sequence must still hide the stencil on its
    // way out and start no third flash.
    reveal->ResetTrigger();
    tw.StepSeconds(3.0);
    EXPECT_EQ(tw.Plays("shutter"), 2);
    EXPECT_FALSE(stencil->activeSelf());
}

TEST(TriggerSpinObject, SpinsAboutItsPivotThenSettlesInTheChosenSpace) {
    for (auto space : {game::TriggerSpinObject::Space::Self, game::TriggerSpinObject::Space::World}) {
        SCOPED_TRACE(static_cast<int>(space));
        TimedWorld tw;
        auto* parent = engine::GameObject::Create("Cart");
        parent->transform().SetPosition({5, 0, 0});
        auto* wheel = engine::GameObject::Create("Wheel", &parent->transform());
        // Under a parent at x = 5 the wheel starts at world x = 6. Local and world positions
        // therefore differ, which the position checks depend on.
        wheel->transform().SetLocalPosition({1, 0, 0});
        auto* spin = engine::GameObject::Create("Spin")->AddComponent<game::TriggerSpinObject>();
        spin->spinObject = wheel;
        spin->rotateSpeed = 180.0f;
        spin->setFinalRotation = true;
        spin->finalRotation = {0, 45, 0};
        spin->finalRotationSpace = space;
        tw.Step();
        spin->Trigger();
        tw.StepSeconds(0.5);
        // A quarter turn about world z through a point 1.8 up from the wheel: (x, y) → (x + 1.8, y + 1.8).
        EXPECT_NEAR(wheel->transform().position().x, 6.0f + 1.8f, 0.1f);
        EXPECT_NEAR(wheel->transform().position().y, 1.8f, 0.1f);
        spin->ResetTrigger();
        tw.Step();
        EXPECT_FALSE(spin->spinning);
        // In its own space the wheel also returns to its parent's origin, so its local position
        // becomes zero and not the (1, 0, 0) it started with.
        if (space == game::TriggerSpinObject::Space::Self) {
            EXPECT_EQ(wheel->transform().localPosition(), glm::vec3(0.0f));
            EXPECT_TRUE(engine::SameRotation(wheel->transform().localRotation(), engine::Euler(0, 45, 0)));
        } else {
            EXPECT_TRUE(engine::SameRotation(wheel->transform().rotation(), engine::Euler(0, 45, 0)));
        }
    }
}
