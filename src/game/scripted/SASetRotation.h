#pragma once
// Turns the person to a fixed world rotation at once.
#include <glm/vec3.hpp>

#include "game/common/ScriptedAction.h"

namespace game {

class SASetRotation : public ScriptedAction {
    ENGINE_COMPONENT(SASetRotation)
  public:
    glm::vec3 setRotation{0.0f};  // Euler angles in degrees

    engine::Routine RunScriptedAction(engine::Ref<Character> person) override;
    void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace game
