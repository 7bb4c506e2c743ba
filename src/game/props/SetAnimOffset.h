#pragma once
// Starts a looping figure at a random point of its animation, so that copies are out of step.
#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class SetAnimOffset : public engine::Behaviour {
    ENGINE_COMPONENT(SetAnimOffset)
  public:
    engine::Ref<engine::Animator> anim;

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void Start() override;
};

}  // namespace game
