#pragma once
// Pins the person to another object, at an offset in that object's frame, every frame from then
// on. Never ends by itself, so it belongs at the end of a list.
#include <glm/vec3.hpp>

#include "game/common/ScriptedAction.h"

namespace game {

class SAFollowGameObject : public ScriptedAction {
    ENGINE_COMPONENT(SAFollowGameObject)
  public:
    bool interrupt = false;                        // kept for the interrupt trigger; the follow ignores it
    engine::Ref<engine::GameObject> followObject;  // optional: the person stays put without it
    glm::vec3 manualOffset{0.0f};
    glm::vec3 manualEulerOffset{0.0f};  // degrees

    void Interrupt(bool value) { interrupt = value; }

    engine::Routine RunScriptedAction(engine::Ref<Character> person) override;
    void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace game
