#include "game/triggers/TriggerPeriodicExplosions.h"

#include "engine/base/Random.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Routine.h"
#include "engine/services/Haptics.h"
#include "game/level/AudioManager.h"
#include "game/triggers/TriggerEffects.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TriggerPeriodicExplosions);

void TriggerPeriodicExplosions::VisitFields(engine::FieldVisitor& v) {
    Triggerable::VisitFields(v);
    v.Field("randomTimeRange", randomTimeRange);
    v.Field("shakeTime", shakeTime);
    v.Field("explosionSound", explosionSound);
    v.Field("taptic", taptic);
    v.Field("sfx", sfx);
    v.Field("varyPitch", varyPitch);
    v.Field("triggered", triggered);
}

void TriggerPeriodicExplosions::Trigger() {
    // After a reset the loop may still be in its wait: it takes the flag up again.
    triggered = true;
    if (!loop_.Running()) loop_.Start(*this, ExplosionsCR());
}

void TriggerPeriodicExplosions::ResetTrigger() {
    triggered = false;
}

engine::Routine TriggerPeriodicExplosions::ExplosionsCR() {
    using Names = TriggerSFX::TriggerSFXNames;
    while (triggered) {
        // A boop or a doorbell is no explosion: those stay silent here.
        if (sfx && explosionSound != Names::Boop && explosionSound != Names::Doorbell)
            AudioManager::PlaySingleSound(TriggerSFX::Sound(explosionSound), varyPitch);
        if (taptic) engine::Haptics::MediumImpact();
        ShakeActiveCamera(shakeTime);
        co_await engine::WaitSeconds(engine::Random::Range(randomTimeRange.x, randomTimeRange.y));
    }
}

}  // namespace game
