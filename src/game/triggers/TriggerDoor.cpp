#include "game/triggers/TriggerDoor.h"

#include "engine/base/MathUtil.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/services/Haptics.h"
#include "game/level/AudioManager.h"
#include "game/triggers/TriggerEffects.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TriggerDoor);

void TriggerDoor::VisitFields(engine::FieldVisitor& v) {
    TriggerDoorMotion::VisitFields(v);
    v.Field("triggerEuler", triggerEuler);
    v.Field("triggerRotation", triggerRotation);
    v.Field("resetRotation", resetRotation);
    v.Field("rotationTime", rotationTime);
    v.Field("openCurve", openCurve);
    v.Field("playSFX", playSFX);
    v.Field("playTaptic", playTaptic);
}

void TriggerDoor::Start() {
    resetRotation = transform().localRotation();
    triggerRotation = engine::Euler(triggerEuler);
}

void TriggerDoor::Trigger() {
    if (AtRest()) {
        if (playSFX) PlayManagerSound(&AudioManager::doorOpenSFX);
        if (playTaptic) engine::Haptics::LightImpact();
    }
    Open();
}

float TriggerDoor::MotionTime() const {
    return rotationTime;
}

void TriggerDoor::Place(float r) {
    transform().SetLocalRotation(engine::Lerp(resetRotation, triggerRotation, openCurve.Evaluate(r)));
}

void TriggerDoor::Settle(bool open) {
    transform().SetLocalRotation(open ? triggerRotation : resetRotation);
}

}  // namespace game
