#include "game/triggers/TriggerCarriageSmash.h"

#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TriggerCarriageSmash);

void TriggerCarriageSmash::Trigger() {
    engine::Rigidbody* body = rb.Get();
    if (!body) return;
    body->isKinematic = false;
    body->useGravity = true;
    body->AddForce(forceVector, engine::ForceMode::Impulse);
    body->AddTorque(torqueVector, engine::ForceMode::Impulse);
    engine::Destroy(&gameObject(), destroyTime);
}

void TriggerCarriageSmash::ResetTrigger() {
    engine::Log::Error("{0}: a carriage smash cannot be reset", name());
}

}  // namespace game
