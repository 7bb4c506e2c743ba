#pragma once
// An alien sphincter door: each of doors scales between closedScale and openScale, one motion at a
// time in the current direction. Every Trigger() call sounds, even while it is already open.
#include <glm/vec3.hpp>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Ref.h"
#include "game/triggers/TriggerDoorMotion.h"

namespace game {

class TriggerDoorSphincter : public TriggerDoorMotion {
    ENGINE_COMPONENT(TriggerDoorSphincter)
  public:
    std::vector<engine::Ref<engine::GameObject>> doors;
    float openTime = 0.5f;
    glm::vec3 closedScale{1.0f, 1.0f, 1.0f};
    glm::vec3 openScale{0.0f, 1.0f, 1.0f};
    engine::AnimationCurve openCurve;  // kept for content; the motion is linear

    void Trigger() override;

    void VisitFields(engine::FieldVisitor& v) override;

  private:
    float MotionTime() const override;
    void Place(float r) override;
    void Settle(bool open) override;
    void ScaleDoors(const glm::vec3& scale);
};

}  // namespace game
