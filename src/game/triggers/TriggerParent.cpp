#include "game/triggers/TriggerParent.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TriggerParent);

void TriggerParent::Reparent(const engine::Ref<engine::GameObject>& parent) {
    engine::GameObject* child = childGO.Get();
    if (!child) return;
    engine::GameObject* newParent = parent.Get();
    child->transform().SetParent(newParent ? &newParent->transform() : nullptr, true);
}

}  // namespace game
