/*
 * Registers the waypoint holder as a component; nothing else runs here.
 */
#include "game/props/Tunnel.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Tunnel);

}  // namespace game
