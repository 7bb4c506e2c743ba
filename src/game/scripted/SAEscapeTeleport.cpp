#include "game/scripted/SAEscapeTeleport.h"

#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "game/characters/Character.h"
#include "game/common/Constants.h"
#include "game/scripted/EscapeMood.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SAEscapeTeleport);

engine::Routine SAEscapeTeleport::RunScriptedAction(engine::Ref<Character> person) {
    engine::Ref<SAEscapeTeleport> self(this);
    Status verdict = Status::stop;
    co_await StandardPreamble(person, verdict);
    if (verdict != Status::run) co_return;

    ShowEscapeMood(*person);
    if (engine::GameObject* effect = teleportObject.Get()) {
        effect->transform().SetParent(nullptr, true);
        effect->transform().SetPosition(person->transform().position());
        effect->SetActive(true);
    } else {
        engine::Log::Error("{0}: teleportObject is not set", gameObject().name());
    }
    co_await engine::WaitSeconds(kVanishDelay);
    if (!self || !person) co_return;
    person->SetMeshLayer(true, Constants::layerHide);
    person->SetMeshLayer(false, Constants::layerHide);
}

void SAEscapeTeleport::VisitFields(engine::FieldVisitor& v) {
    ScriptedAction::VisitFields(v);
    v.Field("teleportObject", teleportObject);
}

}  // namespace game
