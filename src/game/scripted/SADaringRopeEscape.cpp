#include "game/scripted/SADaringRopeEscape.h"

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

ENGINE_REGISTER_COMPONENT(SADaringRopeEscape);

void SADaringRopeEscape::Awake() {
    PlaceRope(ropeRenderer.Get(), transform(), handGO.Get());
    ShowRope(ropeRenderer.Get(), false);
}

// Swing frame: readiness, the catch test on the rotation the swing shows now, then the
// rotation of the advanced time, then the wait. Flight frame: spin, step, and on arrival the
// next node in the same frame.
engine::Routine SADaringRopeEscape::RunScriptedAction(engine::Ref<Character> person) {
    engine::Ref<SADaringRopeEscape> self(this);
    Status verdict = Status::stop;
    co_await StandardPreamble(person, verdict);
    if (verdict != Status::run) co_return;

    const engine::Quaternion a = engine::Euler(xStart, 0.0f, 0.0f);
    const engine::Quaternion b = engine::Euler(xEnd, 0.0f, 0.0f);
    person->SetAnim(CharacterAnim::Swing_Rope, false);
    person->SetAnimTrigger(true);
    person->SetAnimTrigger(false);

    const float span = xEnd - xStart;
    bool caught = false;
    float elapsed = 0.0f;
    while (elapsed < swingTime) {
        co_await WaitWhilePaused(person, verdict);
        if (!self || verdict != Status::run) co_return;
        const float swing = engine::Clamp01(swingCurve.Evaluate(elapsed / swingTime));
        const float angle = xStart + span * swing;
        // Past the catch angle in the swing's own direction (or at it).
        if (!caught && (angle - xRopeCatch) * (span < 0.0f ? -1.0f : 1.0f) >= 0.0f) {
            caught = true;
            ShowRope(ropeRenderer.Get(), true);
            person->transform().SetParent(&transform(), true);
        }
        if (caught) PlaceRope(ropeRenderer.Get(), transform(), handGO.Get());
        elapsed += engine::Time::deltaTime();
        transform().SetLocalRotation(engine::Lerp(a, b, swingCurve.Evaluate(elapsed / swingTime)));
        co_await engine::NextFrame();
        if (!self || !person) co_return;
    }
    person->transform().SetParent(nullptr, true);
    ShowRope(ropeRenderer.Get(), false);

    for (size_t i = 0; i < flyingWaypoints.size(); ++i) {
        const engine::Ref<engine::GameObject> node = flyingWaypoints[i];
        if (!node) continue;
        while (true) {
            const float dt = engine::Time::deltaTime();
            if (engine::GameObject* spun = spinObject.Get()) {
                engine::Transform& s = spun->transform();
                s.RotateAround(s.TransformPoint(rotatePoint), s.forward(), rotateSpeed * dt);
            }
            engine::Transform& body = person->transform();
            const engine::Vector3 goal = node->transform().position();
            body.SetPosition(engine::MoveTowards(body.position(), goal, flySpeed * dt));
            if (engine::SamePosition(body.position(), goal)) break;
            co_await engine::NextFrame();
            if (!self || !person) co_return;
            if (!node) break;
        }
    }
}

void SADaringRopeEscape::VisitFields(engine::FieldVisitor& v) {
    ScriptedAction::VisitFields(v);
    v.Field("xStart", xStart);
    v.Field("xRopeCatch", xRopeCatch);
    v.Field("xEnd", xEnd);
    v.Field("flyingWaypoints", flyingWaypoints);
    v.Field("swingTime", swingTime);
    v.Field("swingCurve", swingCurve);
    v.Field("flySpeed", flySpeed);
    v.Field("spinObject", spinObject);
    v.Field("rotatePoint", rotatePoint);
    v.Field("rotateAxis", rotateAxis);
    v.Field("rotateSpeed", rotateSpeed);
    v.Field("ropeRenderer", ropeRenderer);
    v.Field("handGO", handGO);
}

}  // namespace game
