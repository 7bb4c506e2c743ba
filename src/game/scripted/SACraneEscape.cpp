#include "game/scripted/SACraneEscape.h"

#include "engine/base/Log.h"
#include "engine/base/MathUtil.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterBody.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SACraneEscape);

void SACraneEscape::Awake() {
    if (!craneArm) return;
    const engine::Vector3 euler = craneArm->transform().localEulerAngles();
    startingXEuler = euler.x;
    startingYEuler = euler.y;
}

void SACraneEscape::PoseCrane(float armX, float armY, float hookX) const {
    if (craneArm) craneArm->transform().SetLocalRotation(engine::Euler(armX, armY, 0.0f));
    if (craneHook) craneHook->transform().SetLocalRotation(engine::Euler(hookX, 0.0f, 0.0f));
}

// Each timed stage poses the crane for the elapsed time, then waits a frame, and finally snaps
// to its end pose. The flight and the cool-down run on this action, past the action's end.
engine::Routine SACraneEscape::RunScriptedAction(engine::Ref<Character> person) {
    engine::Ref<SACraneEscape> self(this);
    if (!craneArm || !craneHook) {
        engine::Log::Error("{0}: craneArm and craneHook must be set", gameObject().name());
        co_return;
    }
    auto present = [&] { return self && person && craneArm && craneHook; };

    for (float elapsed = 0.0f; elapsed < grabTime; elapsed += engine::Time::deltaTime()) {
        const float x = engine::Lerp(startingXEuler, kArmTop, elapsed / grabTime);
        PoseCrane(x, startingYEuler, -x);
        co_await engine::NextFrame();
        if (!present()) co_return;
    }
    PoseCrane(0.0f, startingYEuler, 0.0f);
    person->ChangeExpression(FacialExpressions::Shocked);
    person->SetAnim(CharacterAnim::Floating_Falling, false);
    person->transform().SetParent(&craneHook->transform(), true);
    co_await engine::WaitSeconds(delayTime);
    if (!present()) co_return;

    for (float elapsed = 0.0f; elapsed < grabTime; elapsed += engine::Time::deltaTime()) {
        const float x = engine::Lerp(kArmTop, startingXEuler, elapsed / grabTime);
        PoseCrane(x, startingYEuler, -x);
        co_await engine::NextFrame();
        if (!present()) co_return;
    }
    PoseCrane(startingXEuler, startingYEuler, -startingXEuler);
    person->transform().SetParent(nullptr, true);
    engine::Ref<engine::GameObject> inside;
    if (CharacterBody* body = person->myInside.Get()) {
        inside = &body->gameObject();
        inside->transform().SetParent(&craneHook->transform(), true);
    }

    for (float elapsed = 0.0f; elapsed < spinTime; elapsed += engine::Time::deltaTime()) {
        const float t = elapsed / spinTime;
        PoseCrane(startingXEuler, startingYEuler + totalDegrees * engine::Clamp01(spinCurve.Evaluate(t)),
                  (maxHookRotation + startingXEuler) * engine::Clamp01(hookRotationCurve.Evaluate(t)) -
                      startingXEuler);
        co_await engine::NextFrame();
        if (!present()) co_return;
    }

    StartRoutine(FlightCR(person, inside));
    StartRoutine(CoolDownCR());
    co_await engine::WaitSeconds(endWait);
}

engine::Routine SACraneEscape::FlightCR(engine::Ref<Character> person,
                                        engine::Ref<engine::GameObject> inside) {
    if (!person) co_return;
    if (inside) inside->transform().SetParent(&person->transform(), true);
    for (float elapsed = 0.0f; elapsed < kFlightTime; elapsed += engine::Time::deltaTime()) {
        if (!person) co_return;
        const float dt = engine::Time::deltaTime();
        person->transform().SetPosition(person->transform().position() + flyAwayVector * dt);
        if (inside) {
            engine::Transform& t = inside->transform();
            t.RotateAround(t.TransformPoint(rotatePoint), rotateAxis, rotateSpeed * dt);
        }
        co_await engine::NextFrame();
    }
}

engine::Routine SACraneEscape::CoolDownCR() {
    const float target = totalDegrees + coolDownTotalDegrees;
    for (float elapsed = 0.0f; elapsed < coolDownTime; elapsed += engine::Time::deltaTime()) {
        const float t = elapsed / coolDownTime;
        PoseCrane(startingXEuler,
                  startingYEuler + totalDegrees +
                      (target - totalDegrees) * engine::Clamp01(coolDownSpinCurve.Evaluate(t)),
                  maxHookRotation + (-startingXEuler - maxHookRotation) *
                                        engine::Clamp01(coolDownHookRotationCurve.Evaluate(t)));
        co_await engine::NextFrame();
    }
    PoseCrane(startingXEuler, startingYEuler + target, -startingXEuler);
}

void SACraneEscape::VisitFields(engine::FieldVisitor& v) {
    ScriptedAction::VisitFields(v);
    v.Field("startingXEuler", startingXEuler);
    v.Field("startingYEuler", startingYEuler);
    v.Field("craneArm", craneArm);
    v.Field("craneHook", craneHook);
    v.Field("grabTime", grabTime);
    v.Field("delayTime", delayTime);
    v.Field("totalDegrees", totalDegrees);
    v.Field("spinTime", spinTime);
    v.Field("spinCurve", spinCurve);
    v.Field("hookRotationCurve", hookRotationCurve);
    v.Field("coolDownTotalDegrees", coolDownTotalDegrees);
    v.Field("coolDownTime", coolDownTime);
    v.Field("coolDownSpinCurve", coolDownSpinCurve);
    v.Field("coolDownHookRotationCurve", coolDownHookRotationCurve);
    v.Field("flyAwayVector", flyAwayVector);
    v.Field("rotatePoint", rotatePoint);
    v.Field("rotateAxis", rotateAxis);
    v.Field("rotateSpeed", rotateSpeed);
    v.Field("maxHookRotation", maxHookRotation);
    v.Field("endWait", endWait);
}

}  // namespace game
