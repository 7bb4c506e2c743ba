#include "game/scripted/SASwing.h"

#include "engine/base/MathUtil.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/characters/Character.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SASwing);

engine::Routine SASwing::RunScriptedAction(engine::Ref<Character> person) {
    engine::Ref<SASwing> self(this);
    Status verdict = Status::stop;
    co_await StandardPreamble(person, verdict);
    if (verdict != Status::run) co_return;

    const engine::Quaternion a = engine::Euler(swingAEuler);
    const engine::Quaternion b = engine::Euler(swingBEuler);
    while (true) {
        co_await WaitWhilePaused(person, verdict);
        if (!self || verdict != Status::run) co_return;
        // A zero stroke time would divide by zero: hold at A.
        const float p =
            swingTime > 0.0f
                ? engine::PingPong(static_cast<float>(engine::Time::time()), swingTime) / swingTime
                : 0.0f;
        person->transform().SetLocalRotation(engine::Lerp(a, b, swingCurve.Evaluate(p)));
        co_await engine::NextFrame();
        if (!self) co_return;
    }
}

void SASwing::VisitFields(engine::FieldVisitor& v) {
    ScriptedAction::VisitFields(v);
    v.Field("swingAEuler", swingAEuler);
    v.Field("swingBEuler", swingBEuler);
    v.Field("swingTime", swingTime);
    v.Field("swingCurve", swingCurve);
}

}  // namespace game
