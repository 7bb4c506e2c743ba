#pragma once
// The person arrives at this action's own place and facing, behind an optional teleport effect.
#include "game/common/ScriptedAction.h"

namespace game {

class SATeleportIn : public ScriptedAction {
    ENGINE_COMPONENT(SATeleportIn)
  public:
    static constexpr float kEffectLead = 1.2f;  // effect shown before the person appears
    static constexpr float kEffectTail = 0.6f;  // and played out after

    engine::Ref<engine::GameObject> teleportGO;  // optional effect
    bool useStartAnimAfterTeleport = false;

    engine::Routine RunScriptedAction(engine::Ref<Character> person) override;
    void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace game
