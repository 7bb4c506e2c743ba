#include "game/scripted/SAChangeEscapeRoute.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Routine.h"
#include "game/characters/Character.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SAChangeEscapeRoute);

engine::Routine SAChangeEscapeRoute::RunScriptedAction(engine::Ref<Character> person) {
    Status verdict = Status::stop;
    co_await StandardPreamble(person, verdict);
    if (verdict != Status::run) co_return;
    person->scriptedEscape = newEscapeRoute;
}

void SAChangeEscapeRoute::VisitFields(engine::FieldVisitor& v) {
    ScriptedAction::VisitFields(v);
    v.Field("newEscapeRoute", newEscapeRoute);
}

}  // namespace game
