#pragma once
// The person swings to and fro in place between two rotations, one stroke every swingTime
// seconds, on the game clock. Never ends by itself.
#include <glm/vec3.hpp>

#include "engine/animation/AnimationCurve.h"
#include "game/common/ScriptedAction.h"

namespace game {

class SASwing : public ScriptedAction {
    ENGINE_COMPONENT(SASwing)
  public:
    glm::vec3 swingAEuler{0.0f};  // degrees
    glm::vec3 swingBEuler{0.0f};
    float swingTime = 1.0f;  // seconds of one stroke
    engine::AnimationCurve swingCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    engine::Routine RunScriptedAction(engine::Ref<Character> person) override;
    void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace game
