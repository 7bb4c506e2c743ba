#pragma once
// Knocks a carriage loose: its body falls, is pushed and spun, and the trigger's object is removed
// a while later. There is no way back, so reset only reports the mistake.
#include <glm/vec3.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "game/common/Triggerable.h"

namespace game {

class TriggerCarriageSmash : public Triggerable {
    ENGINE_COMPONENT(TriggerCarriageSmash)
  public:
    engine::Ref<engine::Rigidbody> rb;
    glm::vec3 forceVector{0.0f};   // impulse
    glm::vec3 torqueVector{0.0f};  // angular impulse
    float destroyTime = 6.0f;      // seconds

    void Trigger() override;
    void ResetTrigger() override;

    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("rb", rb);
        v.Field("forceVector", forceVector);
        v.Field("torqueVector", torqueVector);
        v.Field("destroyTime", destroyTime);
    }
};

}  // namespace game
