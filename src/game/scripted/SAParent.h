#pragma once
// Detaches the person from its parent, or makes it a child of parentGO; its world place stays.
#include "game/common/ScriptedAction.h"

namespace game {

class SAParent : public ScriptedAction {
    ENGINE_COMPONENT(SAParent)
  public:
    bool unparent = false;
    engine::Ref<engine::GameObject> parentGO;  // optional: nothing happens without it

    engine::Routine RunScriptedAction(engine::Ref<Character> person) override;
    void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace game
