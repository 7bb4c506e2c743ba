#include "game/scripted/SAPirateSwing.h"

#include "engine/base/MathUtil.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/characters/Character.h"
#include "game/scripted/RopeLine.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SAPirateSwing);

void SAPirateSwing::Awake() {
    PlaceRope(ropeRenderer.Get(), transform(), handGO.Get());
}

// The first swing frame is the frame the preamble passes, so a start inside the backward window
// fires "Trigger_A" and then "Trigger_B" in that same frame.
engine::Routine SAPirateSwing::RunScriptedAction(engine::Ref<Character> person) {
    engine::Ref<SAPirateSwing> self(this);
    Status verdict = Status::stop;
    co_await StandardPreamble(person, verdict);
    if (verdict != Status::run) co_return;

    const engine::Quaternion a = engine::Euler(parentAEuler);
    const engine::Quaternion b = engine::Euler(parentBEuler);
    person->SetAnimTrigger(true);
    swingForward = true;
    while (true) {
        co_await WaitWhilePaused(person, verdict);
        if (!self || verdict != Status::run) co_return;
        // A zero swing time would divide by zero: hold at A.
        const float phase = swingTime > 0.0f
                                ? engine::Repeat(engine::Time::time() + offsetTime, swingTime) / swingTime
                                : 0.0f;
        const bool inBackStroke = phase >= kBackStart && phase < kBackEnd;
        if (swingForward && inBackStroke) {
            person->SetAnimTrigger(false);
            swingForward = false;
        } else if (!swingForward && !inBackStroke) {
            person->SetAnimTrigger(true);
            swingForward = true;
        }
        transform().SetLocalRotation(engine::Lerp(a, b, parentCurve.Evaluate(phase)));
        if (handGO) PlaceRope(ropeRenderer.Get(), transform(), handGO.Get());
        co_await engine::NextFrame();
        if (!self) co_return;
    }
}

void SAPirateSwing::VisitFields(engine::FieldVisitor& v) {
    ScriptedAction::VisitFields(v);
    v.Field("swingTime", swingTime);
    v.Field("offsetTime", offsetTime);
    v.Field("parentAEuler", parentAEuler);
    v.Field("parentBEuler", parentBEuler);
    v.Field("parentCurve", parentCurve);
    v.Field("childGO", childGO);
    v.Field("swingForward", swingForward);
    v.Field("ropeRenderer", ropeRenderer);
    v.Field("handGO", handGO);
}

}  // namespace game
