#include "game/scripted/SARemoveCharacter.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Destroy.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Routine.h"
#include "game/characters/Character.h"
#include "game/common/Constants.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SARemoveCharacter);

engine::Routine SARemoveCharacter::RunScriptedAction(engine::Ref<Character> person) {
    Status verdict = Status::stop;
    co_await StandardPreamble(person, verdict);
    if (verdict != Status::run) co_return;
    if (hide) {
        person->SetMeshLayer(true, Constants::layerHide);
        person->SetMeshLayer(false, Constants::layerHide);
    } else if (withParticles) {
        // Runs on the person, so the puff outlives this action's list.
        person->StartRoutine(person->DestroyWithPoof());
    } else {
        engine::Destroy(&person->gameObject());
    }
}

void SARemoveCharacter::VisitFields(engine::FieldVisitor& v) {
    ScriptedAction::VisitFields(v);
    v.Field("withParticles", withParticles);
    v.Field("hide", hide);
}

}  // namespace game
