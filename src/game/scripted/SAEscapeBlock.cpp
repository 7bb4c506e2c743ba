#include "game/scripted/SAEscapeBlock.h"

#include "engine/core/ComponentRegistry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SAEscapeBlock);

}  // namespace game
