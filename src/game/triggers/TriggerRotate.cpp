#include "game/triggers/TriggerRotate.h"

#include "engine/base/MathUtil.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TriggerRotate);

void TriggerRotate::VisitFields(engine::FieldVisitor& v) {
    Triggerable::VisitFields(v);
    v.Field("rotateGO", rotateGO);
    v.Field("rotateSpeed", rotateSpeed);
    v.Field("triggerLocalEuler", triggerLocalEuler);
    v.Field("startRot", startRot);
    v.Field("endRot", endRot);
    v.Field("trigger", trigger);
    v.Field("rotating", rotating);
}

void TriggerRotate::Start() {
    if (const engine::GameObject* target = rotateGO.Get()) startRot = target->transform().localRotation();
    endRot = engine::Euler(triggerLocalEuler);
}

void TriggerRotate::OnDisable() {
    if (!gameObject().activeInHierarchy()) rotating = false;
}

void TriggerRotate::Trigger() {
    trigger = true;
    if (!rotating) StartRoutine(RotateCR());
}

void TriggerRotate::ResetTrigger() {
    trigger = false;
    if (!rotating) StartRoutine(RotateCR());
}

engine::Routine TriggerRotate::RotateCR() {
    rotating = true;
    while (engine::GameObject* target = rotateGO.Get()) {
        engine::Transform& t = target->transform();
        const glm::quat& goal = trigger ? endRot : startRot;
        if (engine::SameRotation(t.localRotation(), goal)) break;
        t.SetLocalRotation(
            engine::RotateTowards(t.localRotation(), goal, rotateSpeed * engine::Time::deltaTime()));
        co_await engine::NextFrame();
    }
    rotating = false;
}

}  // namespace game
