#pragma once
// Blows a set of rigid bodies away from a point, with a camera shake; reset freezes them where
// they lie. The push directions are fixed when the level starts, so a second blast repeats them.
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "game/common/Triggerable.h"

namespace game {

class TriggerExplodeRigidbody : public Triggerable {
    ENGINE_COMPONENT(TriggerExplodeRigidbody)
  public:
    std::vector<engine::Ref<engine::Rigidbody>> rigidbodies;
    glm::vec3 explodeFrom{0.0f};  // world point
    float forceStrength = 10.0f;
    float torqueStrength = 6.0f;
    float screenShakeTime = 0.25f;            // seconds; 0 or less: no shake
    std::vector<glm::vec3> explodeDirection;  // one per body, computed at start

    void Trigger() override;
    void ResetTrigger() override;

    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("rigidbodies", rigidbodies);
        v.Field("explodeFrom", explodeFrom);
        v.Field("forceStrength", forceStrength);
        v.Field("torqueStrength", torqueStrength);
        v.Field("screenShakeTime", screenShakeTime);
        v.Field("explodeDirection", explodeDirection);
    }

  protected:
    void Start() override;
};

}  // namespace game
