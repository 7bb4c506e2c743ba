/*
 * Drives the plank through one coroutine in three phases: slide to the end position, turn towards
 * the ship's bob rotation at a limited speed, then copy that rotation every frame. Only the last
 * phase watches triggered, so a reset during the slide or the turn lets both finish first. The
 * running_ flag keeps a second coroutine from moving the same plank.
 */
#include "game/props/TriggerPlankDisembark.h"

#include <limits>

#include "engine/base/MathUtil.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/props/MovingCar.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TriggerPlankDisembark);

void TriggerPlankDisembark::Start() {
    // Converted once; later changes to the Euler values have no effect on the bob.
    bobTopRot = engine::Euler(bobTopEuler);
    bobBotRot = engine::Euler(bobBotEuler);
}

void TriggerPlankDisembark::Trigger() {
    // Read before triggered is set, or it would never be true. Without a ship the run ends with
    // triggered still set, so a new trigger does nothing until a reset.
    const bool start = !triggered && !running_;
    triggered = true;
    if (start) StartRoutine(DeployCR());
}

engine::Quaternion TriggerPlankDisembark::BobRotation() const {
    const MovingCar* ship = pirateShipMover.Get();
    // A bob amount of 0 gives the top pose, 1 the bottom and 0.25 a quarter of the way; without a
    // ship the top pose is used.
    return engine::Lerp(bobTopRot, bobBotRot, ship ? ship->bobEvaluation : 0.0f);
}

engine::Routine TriggerPlankDisembark::DeployCR() {
    running_ = true;
    engine::Transform& t = transform();
    // The largest float makes one ordinary frame's step longer than any distance to cover.
    const float speed = extendSpeed > 0.0f ? extendSpeed : std::numeric_limits<float>::max();
    while (!engine::SamePosition(t.localPosition(), deployPlankEndPos)) {
        t.SetLocalPosition(
            engine::MoveTowards(t.localPosition(), deployPlankEndPos, speed * engine::Time::deltaTime()));
        co_await engine::NextFrame();
    }
    if (pirateShipMover) {
        t.SetLocalPosition(deployPlankEndPos);
        // The target bobs while the plank turns, so it is worked out anew each frame until the
        // plank catches up.
        while (pirateShipMover && !engine::SameRotation(t.localRotation(), BobRotation())) {
            t.SetLocalRotation(engine::RotateTowards(t.localRotation(), BobRotation(),
                                                     dropRotationSpeed * engine::Time::deltaTime()));
            co_await engine::NextFrame();
        }
        while (triggered) {
            t.SetLocalRotation(BobRotation());
            co_await engine::NextFrame();
        }
    }
    running_ = false;
}

void TriggerPlankDisembark::VisitFields(engine::FieldVisitor& v) {
    Triggerable::VisitFields(v);
    v.Field("pirateShipMover", pirateShipMover);
    v.Field("extendSpeed", extendSpeed);
    v.Field("dropRotationSpeed", dropRotationSpeed);
    v.Field("deployPlankStartPos", deployPlankStartPos);
    v.Field("deployPlankEndPos", deployPlankEndPos);
    v.Field("bobTopEuler", bobTopEuler);
    v.Field("bobBotEuler", bobBotEuler);
    v.Field("bobTopRot", bobTopRot);
    v.Field("bobBotRot", bobBotRot);
    v.Field("triggered", triggered);
}

}  // namespace game
