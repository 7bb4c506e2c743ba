#include "game/props/Tunnel.h"

#include "engine/core/ComponentRegistry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Tunnel);

}  // namespace game
