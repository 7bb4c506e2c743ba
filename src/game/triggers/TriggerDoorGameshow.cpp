#include "game/triggers/TriggerDoorGameshow.h"

#include <algorithm>

#include "engine/base/MathUtil.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/services/Haptics.h"
#include "game/level/AudioManager.h"
#include "game/triggers/TriggerEffects.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TriggerDoorGameshow);

void TriggerDoorGameshow::VisitFields(engine::FieldVisitor& v) {
    TriggerDoorMotion::VisitFields(v);
    v.Field("openTime", openTime);
    v.Field("openPosition", openPosition);
    v.Field("playSFX", playSFX);
    v.Field("playTaptic", playTaptic);
    v.Field("closedWorldPos", closedWorldPos);
    v.Field("openWorldPos", openWorldPos);
    v.Field("openCurve", openCurve);
}

void TriggerDoorGameshow::Start() {
    closedWorldPos = transform().position();
    openWorldPos = closedWorldPos + openPosition;
}

void TriggerDoorGameshow::Trigger() {
    if (playSFX) PlayManagerSound(&AudioManager::alienDoorOpenSFX);
    if (playTaptic) engine::Haptics::LightImpact();
    Open();
}

float TriggerDoorGameshow::MotionTime() const {
    return openTime;
}

void TriggerDoorGameshow::Place(float r) {
    transform().SetPosition(engine::Lerp(closedWorldPos, openWorldPos, std::clamp(r, 0.0f, 1.0f)));
}

void TriggerDoorGameshow::Settle(bool open) {
    transform().SetPosition(open ? openWorldPos : closedWorldPos);
}

}  // namespace game
