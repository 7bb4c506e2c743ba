// The triggers that run a sequence of their own: one sequence a trigger, whatever order Trigger,
// ResetTrigger and switching the object off come in.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/base/MathUtil.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "game/triggers/TimedWorld.h"
#include "game/triggers/TriggerAlienKingInitialCapture.h"
#include "game/triggers/TriggerChangeDirectionalLight.h"
#include "game/triggers/TriggerDoor.h"
#include "game/triggers/TriggerDoorElevator.h"
#include "game/triggers/TriggerDoorGameshow.h"
#include "game/triggers/TriggerDoorSphincter.h"
#include "game/triggers/TriggerFlashReveal.h"
#include "game/triggers/TriggerGuns.h"
#include "game/triggers/TriggerPeriodicExplosions.h"
#include "game/triggers/TriggerRam.h"
#include "game/triggers/TriggerRotate.h"
#include "game/triggers/TriggerSpinObject.h"
#include "support/LogCapture.h"

using namespace game_test;

namespace {

// A trigger in a fresh world and what it has done so far (blasts, impacts, turned degrees...).
struct Rig {
    // Fired, reset and switched off through the common base, so one test body serves unrelated
    // triggers.
    game::Triggerable* trigger = nullptr;
    // A running total for the whole world, not the amount since the last call. Some cases capture
    // the world or the log by reference, so it must not be called after they are gone.
    std::function<double()> done;
};

struct LoopCase {
    const char* name;
    // Builds and configures the trigger without firing it. The caller then steps one frame before
    // the first Trigger.
    std::function<Rig(TimedWorld&, testing_support::LogCapture&)> make;
};

// Waits are fixed and the chosen amounts add up over time, so a second sequence running beside the
// first would show as a larger total at the end of the 3.5 s window.
const LoopCase kLoopCases[] = {
    {"TriggerPeriodicExplosions",
     [](TimedWorld& tw, testing_support::LogCapture&) {
         auto* war = engine::GameObject::Create("War")->AddComponent<game::TriggerPeriodicExplosions>();
         // One blast comes at once and the next every 0.7 s. Firing again at 0.1 s falls into the
         // first wait and must add no blast of its own.
         war->randomTimeRange = {0.7f, 0.7f};
         return Rig{war, [&tw] { return tw.Plays("explosion"); }};
     }},
    {"TriggerSpinObject",
     [](TimedWorld&, testing_support::LogCapture&) {
         auto* wheel = engine::GameObject::Create("Wheel");
         auto* spin = engine::GameObject::Create("Spin")->AddComponent<game::TriggerSpinObject>();
         spin->spinObject = wheel;
         spin->rotatePoint = glm::vec3(0.0f);
         // One sequence turns the wheel about 30 x 3.5 = 105 degrees in the window. Two at once
         // would turn it nearly twice as far.
         spin->rotateSpeed = 30.0f;  // stays below a half turn in the window
         return Rig{spin, [wheel] { return glm::degrees(glm::angle(wheel->transform().rotation())); }};
     }},
    {"TriggerGuns",
     [](TimedWorld&, testing_support::LogCapture& log) {
         auto* guns = engine::GameObject::Create("Guns")->AddComponent<game::TriggerGuns>();
         for (int i = 0; i < 2; ++i)
             guns->guns.emplace_back(
                 engine::GameObject::Create("Barrel")->AddComponent<engine::ParticleSystem>());
         guns->firingTime = 0.4f;
         guns->waitRange = {0.3f, 0.3f};
         // Guns play no sound that is counted here, so their shots are read from the log, with the
         // lines of both barrels added together.
         return Rig{guns, [&log] {
                        return std::count_if(log.lines.begin(), log.lines.end(),
                                             [](const auto& l) { return l.text.starts_with("Shooting"); });
                    }};
     }},
    {"TriggerRam",
     [](TimedWorld& tw, testing_support::LogCapture&) {
         auto* doorHit = engine::GameObject::Create("DoorHit");
         doorHit->transform().SetPosition({0, 0, 2});
         auto* ram = engine::GameObject::Create("Ram")->AddComponent<game::TriggerRam>();
         ram->doorHitGO = doorHit;
         ram->windUpGO = engine::GameObject::Create("WindUp");
         // A cycle lasts 0.25 + 0.5 + 0.25 + 0.5 = 1.5 s. The ram hits at about 0.75 s and 2.25 s,
         // and the third hit at 3.75 s lies outside the window.
         ram->windUpWait = ram->doorHitWait = 0.25f;
         ram->doorHitTime = ram->windUpTime = 0.5f;
         ram->doorHitCurve = ram->windUpCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
         return Rig{ram, [&tw] { return tw.Plays("carCrash"); }};
     }},
    {"TriggerFlashReveal",
     [](TimedWorld& tw, testing_support::LogCapture&) {
         auto* reveal = engine::GameObject::Create("Reveal")->AddComponent<game::TriggerFlashReveal>();
         reveal->flash0 = engine::GameObject::Create("F0")->AddComponent<engine::Light>();
         reveal->flash1 = engine::GameObject::Create("F1")->AddComponent<engine::Light>();
         reveal->stencil = engine::GameObject::Create("Stencil");
         // Wait and flash together take 0.5 s, with the shutter sounding as each flash begins, so
         // the total rises about twice a second.
         reveal->flashWaitRange = {0.3f, 0.3f};
         reveal->flashTime = 0.2f;
         return Rig{reveal, [&tw] { return tw.Plays("shutter"); }};
     }},
    {"TriggerAlienKingInitialCapture",
     [](TimedWorld& tw, testing_support::LogCapture&) {
         auto* cage =
             engine::GameObject::Create("Cage")->AddComponent<game::TriggerAlienKingInitialCapture>();
         // This one does not repeat: the door slams about a second after the trigger. Firing again
         // at 0.1 s, before that slam, must still leave a single crash.
         cage->doorGO = engine::GameObject::Create("Door");
         return Rig{cage, [&tw] { return tw.Plays("carCrash"); }};
     }},
};

// Fires the trigger, optionally resets and fires it again 0.1 s in, and reports what it did by
// 3.5 s.
double Played(const LoopCase& c, bool resetAndFireAgain) {
    // A new world and log for every call start the counts at zero, so two results can be compared
    // directly.
    TimedWorld tw;
    testing_support::LogCapture log;
    tw.w.LoadToStartPanel();
    const Rig rig = c.make(tw, log);
    tw.Step();
    rig.trigger->Trigger();
    tw.StepSeconds(0.1);
    if (resetAndFireAgain) {
        // No frame is stepped between the two calls, so a running sequence cannot notice the reset
        // before the trigger is fired again. This is where a careless trigger would start a second
        // sequence.
        rig.trigger->ResetTrigger();
        rig.trigger->Trigger();
    }
    tw.StepSeconds(3.4);
    // Evaluated to a plain number while the world and the log it reads from still exist.
    return rig.done();
}

}  // namespace

TEST(TriggerSequences, ResetThenTriggerKeepsOneSequenceRunning) {
    for (const LoopCase& c : kLoopCases) {
        SCOPED_TRACE(c.name);
        const double once = Played(c, false);
        // Without this, a trigger that did nothing would pass the comparison below as zero against
        // zero.
        EXPECT_GT(once, 0.0);
        EXPECT_NEAR(Played(c, true), once, 1e-3);
    }
}

TEST(TriggerSequences, ALoopStoppedWithItsObjectStartsAgainOnTheNextTrigger) {
    for (const LoopCase& c : kLoopCases) {
        SCOPED_TRACE(c.name);
        TimedWorld tw;
        testing_support::LogCapture log;
        tw.w.LoadToStartPanel();
        const Rig rig = c.make(tw, log);
        tw.Step();
        rig.trigger->Trigger();
        tw.StepSeconds(0.1);
        // Switching the object off stops the sequence midway, with no reset call to tidy up. A
        // trigger that still believed it was running would ignore the next Trigger for good.
        rig.trigger->gameObject().SetActive(false);
        rig.trigger->gameObject().SetActive(true);
        // Read after the interruption, so only what happens from the second trigger on can raise
        // the total.
        const double before = rig.done();
        rig.trigger->Trigger();
        tw.StepSeconds(3.4);
        EXPECT_GT(rig.done(), before);
    }
}

namespace {

// A motion trigger with its open/closed test; the motion takes about a second either way.
struct MotionRig {
    game::Triggerable* trigger = nullptr;
    // True when the moved object is back at its starting state. It is asked both in mid-motion,
    // where it must be false, and after the reset.
    std::function<bool()> closed;
};

struct MotionCase {
    const char* name;
    std::function<MotionRig()> make;
};

// The objects are created in their default pose, so closed means identity rotation, zero position
// or unit scale. For the light it means the start colour.
const MotionCase kMotionCases[] = {
    {"TriggerDoor",
     [] {
         auto* door = engine::GameObject::Create("Door")->AddComponent<game::TriggerDoor>();
         door->triggerEuler = {0, 90, 0};
         door->rotationTime = 1.0f;
         return MotionRig{door,
                          [door] { return door->transform().localRotation() == glm::quat(1, 0, 0, 0); }};
     }},
    {"TriggerDoorElevator",
     [] {
         // The leaf starts at the origin and no open position is set, so the component's default
         // for the first door takes it away from there.
         auto* leaf = engine::GameObject::Create("Leaf");
         auto* door = engine::GameObject::Create("Elevator")->AddComponent<game::TriggerDoorElevator>();
         door->doors.emplace_back(leaf);
         door->openTime = 1.0f;
         door->openCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
         return MotionRig{door, [leaf] { return leaf->transform().localPosition() == glm::vec3(0.0f); }};
     }},
    {"TriggerDoorGameshow",
     [] {
         auto* door = engine::GameObject::Create("Gameshow")->AddComponent<game::TriggerDoorGameshow>();
         door->openTime = 1.0f;
         return MotionRig{door, [door] { return door->transform().position() == glm::vec3(0.0f); }};
     }},
    {"TriggerDoorSphincter",
     [] {
         auto* leaf = engine::GameObject::Create("Leaf");
         auto* door = engine::GameObject::Create("Sphincter")->AddComponent<game::TriggerDoorSphincter>();
         door->doors.emplace_back(leaf);
         door->openTime = 1.0f;
         return MotionRig{door, [leaf] { return leaf->transform().localScale() == glm::vec3(1.0f); }};
     }},
    {"TriggerRotate",
     [] {
         // The lever is a separate object. Switching off the trigger's object stops the motion but
         // leaves the lever standing partway, from where the reset has to bring it back.
         auto* target = engine::GameObject::Create("Lever");
         auto* rotate = engine::GameObject::Create("Rotate")->AddComponent<game::TriggerRotate>();
         rotate->rotateGO = target;
         rotate->triggerLocalEuler = {0, 90, 0};
         // 90 degrees at 90 degrees a second gives the same one second as the other cases, which
         // set their time directly.
         rotate->rotateSpeed = 90.0f;
         return MotionRig{rotate, [target] {
                              return engine::SameRotation(target->transform().localRotation(),
                                                          glm::quat(1, 0, 0, 0));
                          }};
     }},
    {"TriggerChangeDirectionalLight",
     [] {
         auto* light = engine::GameObject::Create("Sun")->AddComponent<engine::Light>();
         auto* change =
             engine::GameObject::Create("Dusk")->AddComponent<game::TriggerChangeDirectionalLight>();
         change->myLight = light;
         change->triggerTime = 1.0f;
         return MotionRig{change, [light, change] { return light->color == change->colorStart; }};
     }},
};

}  // namespace

TEST(TriggerSequences, AMotionStoppedWithItsObjectMovesAgain) {
    for (const MotionCase& c : kMotionCases) {
        SCOPED_TRACE(c.name);
        TimedWorld tw;
        const MotionRig rig = c.make();
        tw.Step();
        rig.trigger->Trigger();
        tw.StepSeconds(0.3);
        // Proves that the motion had really left its start before it is interrupted. Otherwise a
        // trigger that never moved would pass the final check.
        ASSERT_FALSE(rig.closed());
        rig.trigger->gameObject().SetActive(false);
        // One frame passes while the object is off, so the interruption is seen by the world and
        // not undone at once.
        tw.Step();
        rig.trigger->gameObject().SetActive(true);
        rig.trigger->ResetTrigger();
        // About 0.3 s of motion has to be undone, and 1.5 s would be enough even for a full second
        // of it.
        tw.StepSeconds(1.5);
        EXPECT_TRUE(rig.closed());
    }
}
