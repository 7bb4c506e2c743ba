#pragma once
// The X-ray scanner. Partial: a type for the level's reference; the scanner itself is not built yet.
#include "engine/core/Behaviour.h"

namespace game {

class Scanner : public engine::Behaviour {
    ENGINE_COMPONENT(Scanner)
};

}  // namespace game
