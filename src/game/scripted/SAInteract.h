#pragma once
// Fires triggers, in list order, through the game controller (so delays and resets apply).
#include <vector>

#include "game/common/InteractPlayer.h"
#include "game/common/ScriptedAction.h"

namespace game {

class SAInteract : public ScriptedAction {
    ENGINE_COMPONENT(SAInteract)
  public:
    std::vector<InteractPlayer> interactWith;

    engine::Routine RunScriptedAction(engine::Ref<Character> person) override;
    void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace game
