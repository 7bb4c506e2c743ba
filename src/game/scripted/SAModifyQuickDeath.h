#pragma once
// Switches the person's quick death on or off.
#include "game/common/ScriptedAction.h"

namespace game {

class SAModifyQuickDeath : public ScriptedAction {
    ENGINE_COMPONENT(SAModifyQuickDeath)
  public:
    bool changeQuickDeathTo = true;

    engine::Routine RunScriptedAction(engine::Ref<Character> person) override;
    void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace game
