#pragma once
// A ladder held by a person: it tips over to its target rotation once the holder is dead or
// gone, and fires its interactions part-way through the fall (or at its end).
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/base/MathTypes.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/common/InteractPlayer.h"

namespace game {

class Character;

class LadderFall : public engine::Behaviour {
    ENGINE_COMPONENT(LadderFall)
  public:
    engine::Ref<Character> ladderHoldingCharacter;
    engine::Vector3 targetRotationVector{0.0f};  // Euler degrees, world
    float fallTime = 1.0f;
    float triggerTime = 0.5f;  // seconds into the fall
    engine::AnimationCurve fallCurve;
    std::vector<InteractPlayer> interactOnFall;
    engine::Quaternion startRotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Quaternion targetRotation{1.0f, 0.0f, 0.0f, 0.0f};

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void Start() override;

  private:
    engine::Routine FallCR();
    void FireInteractions() const;
};

}  // namespace game
