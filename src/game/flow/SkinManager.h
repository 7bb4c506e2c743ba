#pragma once
// Skin libraries and choices. Partial: a type for the game controller's reference; skins are not built yet.
#include "engine/core/Behaviour.h"

namespace game {

class SkinManager : public engine::Behaviour {
    ENGINE_COMPONENT(SkinManager)
};

}  // namespace game
