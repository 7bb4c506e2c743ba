#pragma once
// Points the person's normal list at another entry (0-based), whichever list this action sits
// in: an earlier index loops the normal behaviour, one at or past the end ends it.
#include "game/common/ScriptedAction.h"

namespace game {

class SAChooseNextSA : public ScriptedAction {
    ENGINE_COMPONENT(SAChooseNextSA)
  public:
    int nextScriptableAction = 0;

    engine::Routine RunScriptedAction(engine::Ref<Character> person) override;
    void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace game
