#include "game/triggers/TriggerActivateGameObject.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TriggerActivateGameObject);

void TriggerActivateGameObject::SetAllActive(bool active) {
    for (const engine::Ref<engine::GameObject>& target : gameobjectToActivate)
        if (engine::GameObject* go = target.Get()) go->SetActive(active);
}

}  // namespace game
