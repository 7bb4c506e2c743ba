#pragma once
// Puts an object at an authored pose, in its parent's space or in the world. Reset does the same.
#include <glm/vec3.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/common/Triggerable.h"

namespace game {

class TriggerSetPosition : public Triggerable {
    ENGINE_COMPONENT(TriggerSetPosition)
  public:
    engine::Ref<engine::GameObject> setObject;
    bool local = false;
    glm::vec3 setObjectPosition{0.0f};
    glm::vec3 setObjectRotation{0.0f};  // Euler degrees

    void Trigger() override;
    void ResetTrigger() override { Trigger(); }

    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("setObject", setObject);
        v.Field("local", local);
        v.Field("setObjectPosition", setObjectPosition);
        v.Field("setObjectRotation", setObjectRotation);
    }
};

}  // namespace game
