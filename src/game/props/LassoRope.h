#pragma once
// A cowboy's lasso: the loop circles beside the thrower's hand until triggered, then flies
// through its offset points around the target, closes on them and drags them over until they lie
// at the fall rotation. The rope is drawn from the hand to the knot on every frame.
#include <vector>

#include "engine/base/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/common/Triggerable.h"

namespace game {

class Character;

class LassoRope : public Triggerable {
    ENGINE_COMPONENT(LassoRope)
  public:
    static constexpr float kDragSpeed = 2.4f;  // units per second the caught person slides
    static constexpr float kLandShakeSeconds = 0.25f;

    engine::Ref<engine::LineRenderer> lassoRope;
    engine::Ref<engine::GameObject> lassoKnot;                      // a child of the loop
    engine::Ref<engine::SkinnedMeshRenderer> lassoSkinnedRenderer;  // blend shape 0 closes it
    engine::Ref<engine::GameObject> handGO;
    engine::Vector3 idleOffset{0.0f};  // from the hand, world axes
    float idleSpinSpeed = 360.0f;      // degrees per second
    engine::Ref<engine::GameObject> lassoGO;
    engine::Ref<Character> lassoTargetCharacter;
    std::vector<engine::Vector3> lassoOffsetTargets;  // from the target, world axes
    float cinchTime = 0.5f;
    float attackSpeed = 10.0f;  // units per second; 0 or less flies in a single frame
    float fallSpeed = 90.0f;    // degrees per second
    engine::Vector3 fallEuler{0.0f};
    engine::Vector3 fallExtraOffset{0.0f, 0.3f, 0.0f};
    bool attack = false;
    engine::Vector3 blend0Offset{0.0f, 0.0f, 1.225f};
    engine::Vector3 blend1Offset{0.0f, 0.0f, 0.3425f};

    void Trigger() override { attack = true; }
    void ResetTrigger() override { attack = false; }

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void Start() override;

  private:
    engine::Routine LassoCR();
    void DrawRope();
    float FlightStep() const;
};

}  // namespace game
