/*
 * Supplies the swing time and the poses through overrides of its base class, and adds a bounce of
 * its own in Update. Start takes the current rotation as the closed pose, so it must run before
 * the door moves.
 */
#include "game/props/TruckDoor.h"

#include "engine/base/MathUtil.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/services/Haptics.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TruckDoor);

void TruckDoor::Start() {
    resetRotation = transform().localRotation();
    triggerRotation = engine::Euler(triggerEuler);
    bounceRotation = engine::Euler(bounceEuler);
}

void TruckDoor::Trigger() {
    // Tested before Open, so the tap depends on the door's state before this command.
    if (timer <= 0.0f && !coroutineRunning) engine::Haptics::LightImpact();
    Open();
}

void TruckDoor::Place(float r) {
    transform().SetLocalRotation(engine::Lerp(resetRotation, triggerRotation, r));
}

void TruckDoor::Settle(bool open) {
    transform().SetLocalRotation(open ? triggerRotation : resetRotation);
    // Each bounce then begins at the start of its curve.
    bounceClock_ = 0.0f;
}

void TruckDoor::Update() {
    // Bouncing waits for the swing to end, and a zero bounceTime must not reach the division.
    if (coroutineRunning || !trigger || bounceTime <= 0.0f) return;
    bounceClock_ += engine::Time::deltaTime();
    // With a bounceTime of 0.5, a clock of 1.2 wraps to 0.2 and reads the curve at 0.4.
    transform().SetLocalRotation(
        engine::Lerp(triggerRotation, bounceRotation,
                     bounceCurve.Evaluate(engine::Repeat(bounceClock_, bounceTime) / bounceTime)));
}

void TruckDoor::VisitFields(engine::FieldVisitor& v) {
    TriggerDoorMotion::VisitFields(v);
    v.Field("triggerEuler", triggerEuler);
    v.Field("triggerRotation", triggerRotation);
    v.Field("resetRotation", resetRotation);
    v.Field("rotationTime", rotationTime);
    v.Field("bounceEuler", bounceEuler);
    v.Field("bounceRotation", bounceRotation);
    v.Field("bounceTime", bounceTime);
    v.Field("bounceCurve", bounceCurve);
}

}  // namespace game
