#pragma once
// A smoke bomb, then a horse appears and the person rides off on it, seated at an offset on the
// horse's saddle object. The ride itself is the horse's own animation.
#include <glm/vec3.hpp>

#include "game/common/ScriptedAction.h"

namespace game {

class SAHorsebackEscape : public ScriptedAction {
    ENGINE_COMPONENT(SAHorsebackEscape)
  public:
    static constexpr float kShakeTime = 0.25f;

    engine::Ref<engine::GameObject> smokeBomb;  // optional
    float smokeBombWait = 0.15f;                // seconds from the smoke to the horse
    engine::Ref<engine::GameObject> horseGO;
    engine::Ref<engine::GameObject> horseParent;
    glm::vec3 horseOffsetPos{0.0f};
    glm::vec3 horseOffsetEuler{0.0f};  // degrees

    engine::Routine RunScriptedAction(engine::Ref<Character> person) override;
    void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace game
