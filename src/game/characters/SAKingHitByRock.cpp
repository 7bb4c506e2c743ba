/*
 * After the shared preamble lets it run, this action hangs the person on the rock in a preset
 * local pose and switches the animation. The pose is relative to the rock, so a rock that moves
 * later carries the person along.
 */
#include "game/characters/SAKingHitByRock.h"

#include "engine/base/Log.h"
#include "engine/base/MathUtil.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "game/characters/Character.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SAKingHitByRock);

engine::Routine SAKingHitByRock::RunScriptedAction(engine::Ref<Character> person) {
    // Starts at stop, so the action goes ahead only if the preamble sets it to run.
    Status verdict = Status::stop;
    co_await StandardPreamble(person, verdict);
    if (verdict != Status::run) co_return;
    if (engine::GameObject* rock = rockParentGO.Get()) {
        engine::Transform& t = person->transform();
        // Parent first: the two local values below are measured in the rock's frame.
        t.SetParent(&rock->transform(), false);
        t.SetLocalRotation(engine::Euler(localRotationOnHit));
        t.SetLocalPosition(localPositionOnHit);
    } else {
        engine::Log::Error("{0}: rockParentGO is not set", gameObject().name());
    }
    // Reached without a rock too; only the pinning is skipped.
    person->SetAnim(animOnHit, false);
}

void SAKingHitByRock::VisitFields(engine::FieldVisitor& v) {
    ScriptedAction::VisitFields(v);
    v.Field("rockParentGO", rockParentGO);
    v.Field("localRotationOnHit", localRotationOnHit);
    v.Field("localPositionOnHit", localPositionOnHit);
    v.Field("animOnHit", animOnHit);
}

}  // namespace game
