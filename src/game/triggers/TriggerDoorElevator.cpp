#include "game/triggers/TriggerDoorElevator.h"

#include <algorithm>

#include "engine/base/MathUtil.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Time.h"
#include "engine/services/Haptics.h"
#include "game/level/AudioManager.h"
#include "game/triggers/TriggerEffects.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TriggerDoorElevator);

void TriggerDoorElevator::VisitFields(engine::FieldVisitor& v) {
    Triggerable::VisitFields(v);
    v.Field("doors", doors);
    v.Field("openTime", openTime);
    v.Field("openCurve", openCurve);
    v.Field("playSFX", playSFX);
    v.Field("openPosition", openPosition);
    v.Field("closeLocalPosition", closeLocalPosition);
    v.Field("openLocalPosition", openLocalPosition);
    v.Field("trigger", trigger);
    v.Field("coroutineRunning", coroutineRunning);
    v.Field("timer", timer);
}

void TriggerDoorElevator::Start() {
    closeLocalPosition.assign(doors.size(), glm::vec3(0.0f));
    openLocalPosition.assign(doors.size(), glm::vec3(0.0f));
    for (size_t i = 0; i < doors.size(); ++i) {
        const engine::GameObject* door = doors[i].Get();
        if (!door) continue;
        closeLocalPosition[i] = door->transform().localPosition();
        openLocalPosition[i] = i < openPosition.size() ? openPosition[i] : closeLocalPosition[i];
    }
}

void TriggerDoorElevator::Trigger() {
    if (!trigger && !coroutineRunning) {
        if (playSFX) PlayManagerSound(&AudioManager::doorOpenSFX);
        engine::Haptics::LightImpact();
    }
    trigger = true;
    if (!coroutineRunning) StartRoutine(MotionCR());
}

void TriggerDoorElevator::ResetTrigger() {
    trigger = false;
    if (!coroutineRunning) StartRoutine(MotionCR());
}

bool TriggerDoorElevator::Opening() const {
    return trigger ? timer < openTime : timer > 0.0f;
}

void TriggerDoorElevator::PlaceDoors(float t) {
    // Doors added after start have no computed positions and are left alone.
    const size_t count = std::min(doors.size(), closeLocalPosition.size());
    for (size_t i = 0; i < count; ++i)
        if (engine::GameObject* door = doors[i].Get())
            door->transform().SetLocalPosition(engine::Lerp(closeLocalPosition[i], openLocalPosition[i], t));
}

engine::Routine TriggerDoorElevator::MotionCR() {
    return SwingOpenClosed(
        timer, openTime, trigger, coroutineRunning,
        [this](float r) { PlaceDoors(std::clamp(openCurve.Evaluate(r), 0.0f, 1.0f)); },
        [this](bool open) { PlaceDoors(open ? 1.0f : 0.0f); });
}

}  // namespace game
