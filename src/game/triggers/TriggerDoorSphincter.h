#pragma once
// An alien sphincter door: each of doors scales between closedScale and openScale, one motion at a
// time in the current direction. Every Trigger() call sounds, even while it is already open.
#include <glm/vec3.hpp>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/triggers/Triggerable.h"

namespace game {

class TriggerDoorSphincter : public Triggerable {
    ENGINE_COMPONENT(TriggerDoorSphincter)
  public:
    std::vector<engine::Ref<engine::GameObject>> doors;
    float openTime = 0.5f;
    glm::vec3 closedScale{1.0f, 1.0f, 1.0f};
    glm::vec3 openScale{0.0f, 1.0f, 1.0f};
    engine::AnimationCurve openCurve;  // kept for content; the motion is linear
    bool trigger = false;
    bool coroutineRunning = false;
    float timer = 0.0f;

    void Trigger() override;
    void ResetTrigger() override;
    bool Opening() const;

    void VisitFields(engine::FieldVisitor& v) override;

  private:
    engine::Routine MotionCR();
    void ScaleDoors(const glm::vec3& scale);
};

}  // namespace game
