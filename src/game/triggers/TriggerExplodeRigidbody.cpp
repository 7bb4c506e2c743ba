#include "game/triggers/TriggerExplodeRigidbody.h"

#include <glm/geometric.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/flow/GameControl.h"
#include "game/level/CameraControl.h"
#include "game/level/LevelControl.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TriggerExplodeRigidbody);

void TriggerExplodeRigidbody::Start() {
    explodeDirection.assign(rigidbodies.size(), glm::vec3(0.0f));
    for (size_t i = 0; i < rigidbodies.size(); ++i) {
        const engine::Rigidbody* body = rigidbodies[i].Get();
        if (!body) continue;
        const glm::vec3 away = body->gameObject().transform().position() - explodeFrom;
        const float distance = glm::length(away);
        if (distance >= 0.00001f) explodeDirection[i] = away / distance;
    }
}

void TriggerExplodeRigidbody::Trigger() {
    if (screenShakeTime > 0.0f) {
        LevelControl* level = GameControl::CurrentLevel();
        if (CameraControl* cam = level ? level->levelCamera.Get() : nullptr)
            cam->CameraShake(screenShakeTime);
    }
    for (size_t i = 0; i < rigidbodies.size(); ++i) {
        engine::Rigidbody* body = rigidbodies[i].Get();
        if (!body) continue;
        // A body added after start has no direction of its own: it only falls.
        const glm::vec3 d = i < explodeDirection.size() ? explodeDirection[i] : glm::vec3(0.0f);
        body->isKinematic = false;
        body->useGravity = true;
        body->AddForce(forceStrength * d, engine::ForceMode::Impulse);
        body->AddTorque(torqueStrength * d, engine::ForceMode::Impulse);
    }
}

void TriggerExplodeRigidbody::ResetTrigger() {
    for (const engine::Ref<engine::Rigidbody>& ref : rigidbodies) {
        engine::Rigidbody* body = ref.Get();
        if (!body) continue;
        body->isKinematic = true;
        body->useGravity = false;
    }
}

}  // namespace game
