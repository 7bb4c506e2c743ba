#include "game/triggers/TriggerSpinObject.h"

#include "engine/base/MathUtil.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TriggerSpinObject);

void TriggerSpinObject::VisitFields(engine::FieldVisitor& v) {
    Triggerable::VisitFields(v);
    v.Field("spinSpace", spinSpace);
    v.Field("spinObject", spinObject);
    v.Field("rotatePoint", rotatePoint);
    v.Field("rotateAxis", rotateAxis);
    v.Field("rotateSpeed", rotateSpeed);
    v.Field("spinning", spinning);
    v.Field("setFinalRotation", setFinalRotation);
    v.Field("finalRotation", finalRotation);
    v.Field("finalRotationSpace", finalRotationSpace);
}

void TriggerSpinObject::Trigger() {
    // Reset and fired again within a frame: the running spin goes on.
    if (spin_.Running())
        spinning = true;
    else
        spin_.Start(*this, SpinCR());
}

void TriggerSpinObject::ResetTrigger() {
    spinning = false;
}

engine::Routine TriggerSpinObject::SpinCR() {
    spinning = true;
    while (spinning) {
        engine::GameObject* object = spinObject.Get();
        if (!object) break;
        engine::Transform& t = object->transform();
        const glm::vec3 pivot = t.position() + t.rotation() * rotatePoint;
        t.RotateAround(pivot, rotateAxis, rotateSpeed * engine::Time::deltaTime());
        co_await engine::NextFrame();
    }
    engine::GameObject* object = spinObject.Get();
    if (!setFinalRotation || !object) co_return;
    if (finalRotationSpace == Space::Self) {
        object->transform().SetLocalRotation(engine::Euler(finalRotation));
        object->transform().SetLocalPosition(glm::vec3(0.0f));
    } else {
        object->transform().SetRotation(engine::Euler(finalRotation));
    }
}

}  // namespace game
