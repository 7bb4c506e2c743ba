#include "game/triggers/TriggerWaypoint.h"

#include "engine/core/ComponentRegistry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TriggerWaypoint);

}  // namespace game
