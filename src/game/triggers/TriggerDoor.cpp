#include "game/triggers/TriggerDoor.h"

#include "engine/base/MathUtil.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Time.h"
#include "engine/services/Haptics.h"
#include "game/level/AudioManager.h"
#include "game/triggers/TriggerEffects.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TriggerDoor);

void TriggerDoor::VisitFields(engine::FieldVisitor& v) {
    Triggerable::VisitFields(v);
    v.Field("triggerEuler", triggerEuler);
    v.Field("triggerRotation", triggerRotation);
    v.Field("resetRotation", resetRotation);
    v.Field("rotationTime", rotationTime);
    v.Field("openCurve", openCurve);
    v.Field("trigger", trigger);
    v.Field("coroutineRunning", coroutineRunning);
    v.Field("timer", timer);
    v.Field("playSFX", playSFX);
    v.Field("playTaptic", playTaptic);
}

void TriggerDoor::Start() {
    resetRotation = transform().localRotation();
    triggerRotation = engine::Euler(triggerEuler);
}

void TriggerDoor::Trigger() {
    if (!trigger && !coroutineRunning) {
        if (playSFX) PlayManagerSound(&AudioManager::doorOpenSFX);
        if (playTaptic) engine::Haptics::LightImpact();
    }
    trigger = true;
    if (!coroutineRunning) StartRoutine(MotionCR());
}

void TriggerDoor::ResetTrigger() {
    trigger = false;
    if (!coroutineRunning) StartRoutine(MotionCR());
}

bool TriggerDoor::Opening() const {
    return trigger ? timer < rotationTime : timer > 0.0f;
}

engine::Routine TriggerDoor::MotionCR() {
    return SwingOpenClosed(
        timer, rotationTime, trigger, coroutineRunning,
        [this](float r) {
            transform().SetLocalRotation(engine::Lerp(resetRotation, triggerRotation, openCurve.Evaluate(r)));
        },
        [this](bool open) { transform().SetLocalRotation(open ? triggerRotation : resetRotation); });
}

}  // namespace game
