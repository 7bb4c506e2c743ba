#include "game/triggers/TriggerDoorSphincter.h"

#include <algorithm>

#include "engine/base/MathUtil.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Time.h"
#include "engine/services/Haptics.h"
#include "game/level/AudioManager.h"
#include "game/triggers/TriggerEffects.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TriggerDoorSphincter);

void TriggerDoorSphincter::VisitFields(engine::FieldVisitor& v) {
    Triggerable::VisitFields(v);
    v.Field("doors", doors);
    v.Field("openTime", openTime);
    v.Field("closedScale", closedScale);
    v.Field("openScale", openScale);
    v.Field("openCurve", openCurve);
    v.Field("trigger", trigger);
    v.Field("coroutineRunning", coroutineRunning);
    v.Field("timer", timer);
}

void TriggerDoorSphincter::Trigger() {
    PlayManagerSound(&AudioManager::alienDoorOpenSFX);
    engine::Haptics::LightImpact();
    trigger = true;
    if (!coroutineRunning) StartRoutine(MotionCR());
}

void TriggerDoorSphincter::ResetTrigger() {
    trigger = false;
    if (!coroutineRunning) StartRoutine(MotionCR());
}

bool TriggerDoorSphincter::Opening() const {
    return trigger ? timer < openTime : timer > 0.0f;
}

void TriggerDoorSphincter::ScaleDoors(const glm::vec3& scale) {
    for (const auto& ref : doors)
        if (engine::GameObject* door = ref.Get()) door->transform().SetLocalScale(scale);
}

engine::Routine TriggerDoorSphincter::MotionCR() {
    return SwingOpenClosed(
        timer, openTime, trigger, coroutineRunning,
        [this](float r) { ScaleDoors(engine::Lerp(closedScale, openScale, std::clamp(r, 0.0f, 1.0f))); },
        [this](bool open) { ScaleDoors(open ? openScale : closedScale); });
}

}  // namespace game
