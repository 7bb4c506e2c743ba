#include "game/triggers/TriggerDoorMotion.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace game {

void TriggerDoorMotion::VisitFields(engine::FieldVisitor& v) {
    Triggerable::VisitFields(v);
    v.Field("trigger", trigger);
    v.Field("coroutineRunning", coroutineRunning);
    v.Field("timer", timer);
}

void TriggerDoorMotion::Open() {
    trigger = true;
    StartMotion();
}

void TriggerDoorMotion::ResetTrigger() {
    trigger = false;
    StartMotion();
}

bool TriggerDoorMotion::Opening() const {
    return trigger ? timer < MotionTime() : timer > 0.0f;
}

void TriggerDoorMotion::StartMotion() {
    if (!coroutineRunning) StartRoutine(MotionCR());
}

void TriggerDoorMotion::OnDisable() {
    // Disabling only the component leaves the motion running; switching the object off stops it.
    if (!gameObject().activeInHierarchy()) coroutineRunning = false;
}

engine::Routine TriggerDoorMotion::MotionCR() {
    coroutineRunning = true;
    while (true) {
        const float duration = MotionTime();
        if (trigger && timer >= duration) {
            timer = duration;
            Settle(true);
            break;
        }
        if (!trigger && timer <= 0.0f) {
            timer = 0.0f;
            Settle(false);
            break;
        }
        timer += trigger ? engine::Time::deltaTime() : -engine::Time::deltaTime();
        Place(timer / duration);
        co_await engine::NextFrame();
    }
    coroutineRunning = false;
}

}  // namespace game
