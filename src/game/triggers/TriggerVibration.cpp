#include "game/triggers/TriggerVibration.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/services/Haptics.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TriggerVibration);

void TriggerVibration::Trigger() {
    switch (vibrate) {
        case VibrationType::Light:
            engine::Haptics::LightImpact();
            break;
        case VibrationType::Medium:
            engine::Haptics::MediumImpact();
            break;
        case VibrationType::Heavy:
            engine::Haptics::HeavyImpact();
            break;
    }
}

}  // namespace game
