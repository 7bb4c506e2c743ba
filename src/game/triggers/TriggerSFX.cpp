#include "game/triggers/TriggerSFX.h"

#include "engine/core/ComponentRegistry.h"
#include "game/level/AudioManager.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TriggerSFX);

AudioClipInfo* TriggerSFX::Sound(TriggerSFXNames sfx) {
    AudioManager* audio = AudioManager::inst.Get();
    if (!audio) return nullptr;
    switch (sfx) {
        case TriggerSFXNames::Portal:
            return &audio->portalSFX;
        case TriggerSFXNames::Explosion:
            return &audio->explosionSFX;
        case TriggerSFXNames::ShipCrash:
            return &audio->shipCrashSFX;
        case TriggerSFXNames::Choir:
            return &audio->choirSFX;
        case TriggerSFXNames::HeavyPunch:
            return &audio->heavyPunchSFX;
        case TriggerSFXNames::WaterImpact:
            return &audio->waterImpactSFX;
        case TriggerSFXNames::PistolFire:
            return &audio->pistolShotSFX;
        case TriggerSFXNames::CarCrash:
            return &audio->carCrashSFX;
        case TriggerSFXNames::Boop:
            return &audio->boopSFX;
        case TriggerSFXNames::Doorbell:
            return &audio->doorbellSFX;
    }
    return nullptr;
}

void TriggerSFX::Trigger() {
    if (AudioClipInfo* sound = Sound(sfxToPlay)) AudioManager::PlaySingleSound(sound, varyPitch);
}

}  // namespace game
