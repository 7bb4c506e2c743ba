#pragma once
// Something the scanner can find and collect.
// Partial: a type to register; collecting comes with the characters.
#include "engine/core/Behaviour.h"

namespace game {

class Collectable : public engine::Behaviour {
    ENGINE_COMPONENT(Collectable)
};

}  // namespace game
