#include "game/triggers/TriggerCameraShake.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/services/Haptics.h"
#include "game/flow/GameControl.h"
#include "game/level/CameraControl.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TriggerCameraShake);

void TriggerCameraShake::Trigger() {
    if (!GameControl::CurrentLevel()) return;
    if (CameraControl* cam = GameControl::inst->activeCamera()) cam->CameraShake(shakeTime);
    if (vibrate) engine::Haptics::HeavyImpact();
}

}  // namespace game
