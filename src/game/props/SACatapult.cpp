/*
 * Swings an arm between two local rotations, with one routine serving both directions. Start turns
 * the Euler settings into the target rotations, so it must run before a command. Each command goes
 * through Command, which records the arm's present rotation, the direction and a fresh clock, then
 * starts SwingCR if it is not already running.
 */
#include "game/props/SACatapult.h"

#include "engine/base/MathUtil.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/services/Haptics.h"
#include "game/level/AudioManager.h"
#include "game/triggers/TriggerEffects.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SACatapult);

void SACatapult::Start() {
    windBackRotation = engine::Euler(windBackEuler);
    fireRotation = engine::Euler(fireEuler);
}

void SACatapult::Trigger() {
    // Tested before Command clears windBack, so firing an arm that is already released makes no
    // sound, shake or pulse.
    if (windBack) {
        PlayManagerSound(&AudioManager::woodLeverSFX);
        ShakeActiveCamera(kFireShake);
        engine::Haptics::HeavyImpact();
    }
    Command(false);
}

void SACatapult::ResetTrigger() {
    Command(true);
}

void SACatapult::Command(bool toWindBack) {
    // Starting from the arm's present rotation keeps a command in mid-swing from making it jump.
    if (engine::GameObject* arm = catapultGO.Get()) startRot = arm->transform().localRotation();
    windBack = toWindBack;
    timer = 0.0f;
    if (!catapulting) StartRoutine(SwingCR());
}

// The target and the clock are read anew every frame, so a new command restarts the swing.
engine::Routine SACatapult::SwingCR() {
    catapulting = true;
    for (;;) {
        const float d = windBack ? windBackTime : fireTime;
        const engine::Quaternion target = windBack ? windBackRotation : fireRotation;
        engine::GameObject* arm = catapultGO.Get();
        // Leaving by break also clears catapulting, so a later command can start a new swing.
        if (!arm) break;
        // This test comes before the division, so a swing time of 0 snaps to the target. It also
        // sets the exact target after a last step that ran past d.
        if (timer >= d) {
            arm->transform().SetLocalRotation(target);
            break;
        }
        timer += engine::Time::deltaTime();
        arm->transform().SetLocalRotation(engine::Lerp(startRot, target, timer / d));
        co_await engine::NextFrame();
    }
    catapulting = false;
}

void SACatapult::VisitFields(engine::FieldVisitor& v) {
    Triggerable::VisitFields(v);
    v.Field("catapultGO", catapultGO);
    v.Field("windBackTime", windBackTime);
    v.Field("windBackEuler", windBackEuler);
    v.Field("windBackRotation", windBackRotation);
    v.Field("windBackCurve", windBackCurve);
    v.Field("fireTime", fireTime);
    v.Field("fireEuler", fireEuler);
    v.Field("fireRotation", fireRotation);
    v.Field("fireCurve", fireCurve);
    v.Field("catapulting", catapulting);
    v.Field("windBack", windBack);
    v.Field("startRot", startRot);
    v.Field("timer", timer);
}

}  // namespace game
