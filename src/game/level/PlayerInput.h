#pragma once
// Touch input. Partial: a type for the game controller's reference; the input itself is not built yet.
#include "engine/core/Behaviour.h"

namespace game {

class PlayerInput : public engine::Behaviour {
    ENGINE_COMPONENT(PlayerInput)
};

}  // namespace game
