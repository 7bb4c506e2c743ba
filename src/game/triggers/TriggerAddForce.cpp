#include "game/triggers/TriggerAddForce.h"

#include "engine/core/ComponentRegistry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TriggerAddForce);

void TriggerAddForce::Start() {
    if (triggerOnAwake) Trigger();
}

void TriggerAddForce::Trigger() {
    engine::Rigidbody* body = rb.Get();
    if (triggered || !body) return;
    body->AddForce(forceToAdd, engine::ForceMode::Impulse);
    body->AddTorque(torqueToAdd, engine::ForceMode::Impulse);
}

}  // namespace game
