#pragma once
// A creature that lays eggs while triggered: it squeezes down, drops an egg (with a splash when
// the player is in its section), springs back and waits, and lays again until reset. Only the
// newest maxEggs eggs are kept; older ones are cleared away.
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/base/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "game/common/Triggerable.h"

namespace game {

class LayEgg : public Triggerable {
    ENGINE_COMPONENT(LayEgg)
  public:
    std::vector<engine::Ref<engine::ParticleSystem>> parts;  // splash of a laid egg
    int mySection = 0;
    float layTime = 0.9f;
    float resetTime = 0.6f;
    float layDelay = 0.25f;
    float resetDelay = 2.0f;
    engine::Vector3 upScale{1.42f, 0.7f, 1.42f};
    engine::Vector3 downScale{1.0f, 1.14f, 1.0f};
    engine::Vector3 waitScale{1.5f, 0.65f, 1.5f};
    engine::AnimationCurve scaleCurveLay;
    engine::AnimationCurve scaleCurveReset;
    engine::Ref<engine::GameObject> eggLayerGO;
    engine::Vector3 upLocalPos{0.0f, -2.57f, 0.0f};
    engine::Vector3 downLocalPos{0.0f, -4.16f, 0.0f};
    engine::AnimationCurve moveCurveLay;
    engine::AnimationCurve moveCurveReset;
    engine::AnimationCurve waitCurveReset;
    engine::Ref<engine::GameObject> eggCopy;
    engine::Vector3 eggLayOffset{0.0f, -4.812f, 0.0f};
    bool laying = false;
    int maxEggs = 8;  // eggs kept in the scene at once

    // Lays until reset. A trigger while a cycle still runs (even one already reset) keeps that
    // cycle going instead of starting a second.
    void Trigger() override;
    void ResetTrigger() override { laying = false; }

    void VisitFields(engine::FieldVisitor& v) override;

  private:
    engine::Routine LayCR();
    void Blend(const engine::Vector3& fromScale, const engine::Vector3& toScale,
               const engine::AnimationCurve& scaleCurve, const engine::Vector3* fromPos,
               const engine::Vector3* toPos, const engine::AnimationCurve* moveCurve, float p);
    void KeepEgg(engine::GameObject& egg);

    bool cycleRunning_ = false;
    std::vector<engine::Ref<engine::GameObject>> eggs_;  // oldest first, at most maxEggs
};

}  // namespace game
