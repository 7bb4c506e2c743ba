#pragma once
// Holds a list until the level is playing the given section and the player has made the level's
// first tap. Does not check readiness.
#include "game/common/ScriptedAction.h"

namespace game {

class SAWaitForLevelStart : public ScriptedAction {
    ENGINE_COMPONENT(SAWaitForLevelStart)
  public:
    int section = 0;

    engine::Routine RunScriptedAction(engine::Ref<Character> person) override;
    void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace game
