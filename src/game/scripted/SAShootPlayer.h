#pragma once
// The person turns on the player: the level is lost (unless already over) and it
// runs at the player with its gun drawn.
#include "game/common/ScriptedAction.h"

namespace game {

class SAShootPlayer : public ScriptedAction {
    ENGINE_COMPONENT(SAShootPlayer)
  public:
    engine::Routine RunScriptedAction(engine::Ref<Character> person) override;
};

}  // namespace game
