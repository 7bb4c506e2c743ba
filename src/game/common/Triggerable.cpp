#include "game/common/Triggerable.h"

#include "engine/core/ComponentRegistry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Triggerable);

}  // namespace game
