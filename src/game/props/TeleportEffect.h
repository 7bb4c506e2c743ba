#pragma once
// A teleport column: rings fly down into place around a growing glow each time the object is
// activated; the sound comes half-way; the object switches itself off when the effect ends.
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/base/MathTypes.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Light.h"

namespace game {

class TeleportEffect : public engine::Behaviour {
    ENGINE_COMPONENT(TeleportEffect)
  public:
    std::vector<engine::Ref<engine::GameObject>> teleportRings;
    std::vector<engine::Vector3> ringHeights;  // each ring's final local position
    engine::Vector3 centerHeight{0.0f, 1.5f, 0.0f};
    engine::Vector3 ringStart{0.0f, 10.0f, 0.0f};
    engine::Vector3 glowSmallScale{0.25f, 0.35f, 0.25f};  // not used
    engine::Ref<engine::GameObject> teleportGlowObj;
    float teleportTime = 1.2f;
    engine::Ref<engine::Light> glowLight;
    engine::AnimationCurve ringHeightOverTime;      // travel 0..1 over the progress
    engine::AnimationCurve ringScaleCurvebyHeight;  // size 0..1 by height as a fraction of ringStart.y
    engine::AnimationCurve glowScaleCurveOverTime;  // glow size and brightness over the progress
    float startTime = 0.0f;
    float lerp = 0.0f;

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void OnEnable() override;
    void Update() override;

  private:
    engine::Routine SoundCR();
};

}  // namespace game
