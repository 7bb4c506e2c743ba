#include "game/triggers/TriggerSetPosition.h"

#include "engine/base/MathUtil.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TriggerSetPosition);

void TriggerSetPosition::Trigger() {
    engine::GameObject* go = setObject.Get();
    if (!go) return;
    engine::Transform& t = go->transform();
    const glm::quat rotation = engine::Euler(setObjectRotation);
    if (local) {
        t.SetLocalPosition(setObjectPosition);
        t.SetLocalRotation(rotation);
    } else {
        t.SetPositionAndRotation(setObjectPosition, rotation);
    }
}

}  // namespace game
