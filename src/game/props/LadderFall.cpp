/*
 * Runs one routine from Start that waits for the holder to die or vanish, then turns the ladder
 * along a curve. The interactions fire once per fall, either on the way down or after it.
 */
#include "game/props/LadderFall.h"

#include "engine/base/MathUtil.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/characters/Character.h"
#include "game/flow/GameControl.h"

namespace game {

ENGINE_REGISTER_COMPONENT(LadderFall);

void LadderFall::Start() {
    StartRoutine(FallCR());
}

void LadderFall::FireInteractions() const {
    for (const InteractPlayer& i : interactOnFall) GameControl::Interact(&i);
}

engine::Routine LadderFall::FallCR() {
    // Taken before the wait, so the fall starts from the rotation the ladder had when the routine
    // began.
    startRotation = transform().rotation();
    targetRotation = engine::Euler(targetRotationVector);
    for (;;) {
        const Character* holder = ladderHoldingCharacter.Get();
        // A missing holder counts as dead, so a ladder without one falls at once.
        if (!holder || holder->currentStatus == CharacterStatus::Dead) break;
        co_await engine::NextFrame();
    }
    bool fired = false;
    for (float elapsed = 0.0f; elapsed < fallTime;) {
        // Time is added before the curve is read, so the last pass reads it at 1 or slightly
        // beyond and the fall reaches its end. A fallTime of 0 skips the loop and the turn.
        elapsed += engine::Time::deltaTime();
        if (!fired && elapsed >= triggerTime) {
            fired = true;
            FireInteractions();
        }
        transform().SetRotation(
            engine::Lerp(startRotation, targetRotation, fallCurve.Evaluate(elapsed / fallTime)));
        co_await engine::NextFrame();
    }
    // Catches a triggerTime the loop did not reach, such as 2 s in a fall of 1 s.
    if (!fired && !interactOnFall.empty()) FireInteractions();
}

void LadderFall::VisitFields(engine::FieldVisitor& v) {
    v.Field("ladderHoldingCharacter", ladderHoldingCharacter);
    v.Field("targetRotationVector", targetRotationVector);
    v.Field("fallTime", fallTime);
    v.Field("triggerTime", triggerTime);
    v.Field("fallCurve", fallCurve);
    v.Field("interactOnFall", interactOnFall);
    v.Field("startRotation", startRotation);
    v.Field("targetRotation", targetRotation);
}

}  // namespace game
