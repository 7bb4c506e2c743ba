#pragma once
// Only delays and checks readiness: in an escape list it holds the list for startDelay seconds.
#include "game/common/ScriptedAction.h"

namespace game {

class SAEscapeBlock : public ScriptedAction {
    ENGINE_COMPONENT(SAEscapeBlock)
};

}  // namespace game
