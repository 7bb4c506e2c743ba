#include "game/scripted/SAFollowGameObject.h"

#include "engine/base/MathUtil.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "game/characters/Character.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SAFollowGameObject);

// No start delay: readiness is checked (pausing) at once, and only once; the first placement
// lands in the frame the check passes.
engine::Routine SAFollowGameObject::RunScriptedAction(engine::Ref<Character> person) {
    engine::Ref<SAFollowGameObject> self(this);
    Status verdict = Status::stop;
    co_await WaitWhilePaused(person, verdict);
    if (verdict != Status::run) co_return;
    while (self && person) {
        if (const engine::GameObject* target = followObject.Get()) {
            const engine::Transform& t = target->transform();
            person->transform().SetPosition(t.position() + t.rotation() * manualOffset);
            person->transform().SetRotation(t.rotation() * engine::Euler(manualEulerOffset));
        }
        co_await engine::NextFrame();
    }
}

void SAFollowGameObject::VisitFields(engine::FieldVisitor& v) {
    ScriptedAction::VisitFields(v);
    v.Field("interrupt", interrupt);
    v.Field("followObject", followObject);
    v.Field("manualOffset", manualOffset);
    v.Field("manualEulerOffset", manualEulerOffset);
}

}  // namespace game
