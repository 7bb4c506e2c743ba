#pragma once
// A catapult arm: winding back turns it to windBackRotation, firing swings it to fireRotation
// (with the lever sound, a shake and a heavy pulse when it was wound back). A command during a
// swing turns it to the new target from where it stands.
#include "engine/animation/AnimationCurve.h"
#include "engine/base/MathTypes.h"
#include "engine/core/Ref.h"
#include "game/common/Triggerable.h"

namespace game {

class SACatapult : public Triggerable {
    ENGINE_COMPONENT(SACatapult)
  public:
    static constexpr float kFireShake = 0.3f;

    engine::Ref<engine::GameObject> catapultGO;  // the arm
    float windBackTime = 0.5f;
    engine::Vector3 windBackEuler{0.0f};
    engine::Quaternion windBackRotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::AnimationCurve windBackCurve;  // not used
    float fireTime = 0.2f;
    engine::Vector3 fireEuler{0.0f};
    engine::Quaternion fireRotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::AnimationCurve fireCurve;  // not used
    bool catapulting = false;
    bool windBack = false;
    engine::Quaternion startRot{1.0f, 0.0f, 0.0f, 0.0f};
    float timer = 0.0f;

    void Trigger() override;
    void ResetTrigger() override;

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void Start() override;

  private:
    void Command(bool toWindBack);
    engine::Routine SwingCR();
};

}  // namespace game
