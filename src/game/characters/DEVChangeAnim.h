#pragma once
// A development aid for trying animations that level scenes carry; the game reads nothing from it.
#include "engine/core/Behaviour.h"

namespace game {

class DEVChangeAnim : public engine::Behaviour {
    ENGINE_COMPONENT(DEVChangeAnim)
};

}  // namespace game
