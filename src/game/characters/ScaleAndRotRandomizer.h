#pragma once
// An authoring aid that level scenes carry; the game reads nothing from it.
#include "engine/core/Behaviour.h"

namespace game {

class ScaleAndRotRandomizer : public engine::Behaviour {
    ENGINE_COMPONENT(ScaleAndRotRandomizer)
};

}  // namespace game
