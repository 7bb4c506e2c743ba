#include "game/triggers/TriggerDestruction.h"

#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Destroy.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/services/Haptics.h"
#include "game/triggers/TriggerEffects.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TriggerDestruction);

void TriggerDestruction::VisitFields(engine::FieldVisitor& v) {
    Triggerable::VisitFields(v);
    v.Field("shakeScreen", shakeScreen);
    v.Field("screenShakeTime", screenShakeTime);
    v.Field("explosions", explosions);
    v.Field("startWait", startWait);
    v.Field("explodeWait", explodeWait);
    v.Field("triggered", triggered);
}

void TriggerDestruction::Trigger() {
    if (triggered) return;
    StartRoutine(DestructionCR());
}

void TriggerDestruction::ResetTrigger() {
    engine::Log::Error("{0}: a destruction cannot be reset", name());
}

engine::Routine TriggerDestruction::DestructionCR() {
    co_await engine::WaitSeconds(startWait);
    // Detached first, so the explosions outlive the object that blows up.
    for (const auto& ref : explosions) {
        engine::GameObject* explosion = ref.Get();
        if (!explosion) continue;
        explosion->transform().SetParent(nullptr);
        explosion->SetActive(true);
    }
    co_await engine::WaitSeconds(explodeWait);
    if (shakeScreen) {
        ShakeActiveCamera(screenShakeTime);
        engine::Haptics::HeavyImpact();
    }
    engine::Destroy(&gameObject());
}

}  // namespace game
