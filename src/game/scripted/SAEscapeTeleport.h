#pragma once
// The person gloats, a teleport effect plays where it stands, and it vanishes: its meshes are
// hidden, the person itself stays.
#include "game/common/ScriptedAction.h"

namespace game {

class SAEscapeTeleport : public ScriptedAction {
    ENGINE_COMPONENT(SAEscapeTeleport)
  public:
    static constexpr float kVanishDelay = 1.2f;

    engine::Ref<engine::GameObject> teleportObject;

    engine::Routine RunScriptedAction(engine::Ref<Character> person) override;
    void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace game
