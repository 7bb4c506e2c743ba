#include "game/triggers/TriggerDoorGameshow.h"

#include <algorithm>

#include "engine/base/MathUtil.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Time.h"
#include "engine/services/Haptics.h"
#include "game/level/AudioManager.h"
#include "game/triggers/TriggerEffects.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TriggerDoorGameshow);

void TriggerDoorGameshow::VisitFields(engine::FieldVisitor& v) {
    Triggerable::VisitFields(v);
    v.Field("openTime", openTime);
    v.Field("openPosition", openPosition);
    v.Field("playSFX", playSFX);
    v.Field("playTaptic", playTaptic);
    v.Field("closedWorldPos", closedWorldPos);
    v.Field("openWorldPos", openWorldPos);
    v.Field("openCurve", openCurve);
    v.Field("trigger", trigger);
    v.Field("coroutineRunning", coroutineRunning);
    v.Field("timer", timer);
}

void TriggerDoorGameshow::Start() {
    closedWorldPos = transform().position();
    openWorldPos = closedWorldPos + openPosition;
}

void TriggerDoorGameshow::Trigger() {
    if (playSFX) PlayManagerSound(&AudioManager::alienDoorOpenSFX);
    if (playTaptic) engine::Haptics::LightImpact();
    trigger = true;
    if (!coroutineRunning) StartRoutine(MotionCR());
}

void TriggerDoorGameshow::ResetTrigger() {
    trigger = false;
    if (!coroutineRunning) StartRoutine(MotionCR());
}

bool TriggerDoorGameshow::Opening() const {
    return trigger ? timer < openTime : timer > 0.0f;
}

engine::Routine TriggerDoorGameshow::MotionCR() {
    return SwingOpenClosed(
        timer, openTime, trigger, coroutineRunning,
        [this](float r) {
            transform().SetPosition(engine::Lerp(closedWorldPos, openWorldPos, std::clamp(r, 0.0f, 1.0f)));
        },
        [this](bool open) { transform().SetPosition(open ? openWorldPos : closedWorldPos); });
}

}  // namespace game
