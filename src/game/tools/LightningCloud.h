#pragma once
// The staff's cloud over a zapped target: grows in, shows its lightning for zapTime, shrinks away
// and removes itself.
#include <vector>

#include "engine/base/MathTypes.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class LightningCloud : public engine::Behaviour {
    ENGINE_COMPONENT(LightningCloud)
  public:
    std::vector<engine::Ref<engine::GameObject>> lightningParticleGOs;  // shown at full size
    engine::Ref<engine::GameObject> cloudGO;
    engine::Vector3 cloudScale{0.3f};
    float cloudScaleTime = 0.25f;  // seconds of growing, and of shrinking
    float zapTime = 1.2f;

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void Start() override;

  private:
    engine::Routine CloudCR();
    engine::Routine ScaleCloud(const engine::Vector3& from, const engine::Vector3& to);
};

}  // namespace game
