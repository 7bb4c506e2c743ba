#include "game/scripted/SAParent.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "game/characters/Character.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SAParent);

engine::Routine SAParent::RunScriptedAction(engine::Ref<Character> person) {
    Status verdict = Status::stop;
    co_await StandardPreamble(person, verdict);
    if (verdict != Status::run) co_return;
    if (unparent)
        person->transform().SetParent(nullptr, true);
    else if (parentGO)
        person->transform().SetParent(&parentGO->transform(), true);
}

void SAParent::VisitFields(engine::FieldVisitor& v) {
    ScriptedAction::VisitFields(v);
    v.Field("unparent", unparent);
    v.Field("parentGO", parentGO);
}

}  // namespace game
