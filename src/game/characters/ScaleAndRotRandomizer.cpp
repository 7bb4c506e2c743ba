/*
 * Registers a component that adds no fields or behaviour of its own.
 */
#include "game/characters/ScaleAndRotRandomizer.h"

#include "engine/core/ComponentRegistry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ScaleAndRotRandomizer);

}  // namespace game
