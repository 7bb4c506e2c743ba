#include "game/triggers/TriggerCharacter.h"

#include "engine/core/ComponentRegistry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TriggerCharacter);

}  // namespace game
