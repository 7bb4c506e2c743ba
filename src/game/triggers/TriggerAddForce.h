#pragma once
// Pushes and spins a rigid body; every firing pushes again. Can fire itself when the level starts.
#include <glm/vec3.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "game/common/Triggerable.h"

namespace game {

class TriggerAddForce : public Triggerable {
    ENGINE_COMPONENT(TriggerAddForce)
  public:
    engine::Ref<engine::Rigidbody> rb;
    bool triggerOnAwake = false;
    bool triggered = false;       // authored only: set, the trigger never pushes
    glm::vec3 forceToAdd{0.0f};   // impulse
    glm::vec3 torqueToAdd{0.0f};  // angular impulse

    void Trigger() override;
    void ResetTrigger() override { Trigger(); }

    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("rb", rb);
        v.Field("triggerOnAwake", triggerOnAwake);
        v.Field("triggered", triggered);
        v.Field("forceToAdd", forceToAdd);
        v.Field("torqueToAdd", torqueToAdd);
    }

  protected:
    void Start() override;
};

}  // namespace game
