#pragma once
// Turns rotateGO towards triggerLocalEuler at a fixed speed, and back to its placed rotation on
// reset; one motion at a time, following the current direction.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "game/common/Triggerable.h"

namespace game {

class TriggerRotate : public Triggerable {
    ENGINE_COMPONENT(TriggerRotate)
  public:
    engine::Ref<engine::GameObject> rotateGO;
    float rotateSpeed = 360.0f;  // degrees per second
    glm::vec3 triggerLocalEuler{0.0f};
    glm::quat startRot{1.0f, 0.0f, 0.0f, 0.0f};  // computed when started
    glm::quat endRot{1.0f, 0.0f, 0.0f, 0.0f};    // computed when started
    bool trigger = false;
    bool rotating = false;

    void Trigger() override;
    void ResetTrigger() override;

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void Start() override;
    // The engine stops the sequence with the object; the flag must not outlive it.
    void OnDisable() override;

  private:
    engine::Routine RotateCR();
};

}  // namespace game
