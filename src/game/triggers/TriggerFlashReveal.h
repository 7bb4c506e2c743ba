#pragma once
// Two camera flashes that fire in turn at random intervals, each briefly revealing a stencilled
// image, until reset.
#include <glm/vec2.hpp>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Ref.h"
#include "engine/render/Light.h"
#include "game/common/Triggerable.h"
#include "game/triggers/TriggerSequence.h"

namespace game {

class TriggerFlashReveal : public Triggerable {
    ENGINE_COMPONENT(TriggerFlashReveal)
  public:
    engine::Ref<engine::Light> flash0;
    engine::Ref<engine::Light> flash1;
    float flash0Max = 0.0f;  // captured when started
    float flash1Max = 0.0f;  // captured when started
    engine::Ref<engine::GameObject> stencil;
    float flashTime = 0.25f;
    glm::vec2 flashWaitRange{0.5f, 1.0f};
    engine::AnimationCurve flashCurve;
    bool flashing = false;

    void Trigger() override;
    // Stops the flashes at the loop's next check.
    void ResetTrigger() override;

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void Start() override;

  private:
    engine::Routine FlashLoopCR();
    TriggerSequence loop_;
    engine::Routine FlashCR(engine::Ref<engine::Light> flash, float maxIntensity);
};

}  // namespace game
