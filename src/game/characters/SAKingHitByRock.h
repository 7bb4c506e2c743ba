#pragma once
// Pins the person under a falling rock: it becomes a child of the rock at a set local pose and
// shows the hit animation.
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "game/common/CharacterAnim.h"
#include "game/common/ScriptedAction.h"

namespace game {

class SAKingHitByRock : public ScriptedAction {
    ENGINE_COMPONENT(SAKingHitByRock)
  public:
    engine::Ref<engine::GameObject> rockParentGO;
    glm::vec3 localRotationOnHit{0.0f};  // degrees
    glm::vec3 localPositionOnHit{0.0f};
    CharacterAnim animOnHit = CharacterAnim::Idle;

    engine::Routine RunScriptedAction(engine::Ref<Character> person) override;
    void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace game
