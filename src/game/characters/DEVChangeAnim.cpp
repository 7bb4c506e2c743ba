/*
 * Registers a component with no fields or behaviour of its own.
 */
#include "game/characters/DEVChangeAnim.h"

#include "engine/core/ComponentRegistry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(DEVChangeAnim);

}  // namespace game
