#include "game/triggers/TriggerDoorElevator.h"

#include <algorithm>

#include "engine/base/MathUtil.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/services/Haptics.h"
#include "game/level/AudioManager.h"
#include "game/triggers/TriggerEffects.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TriggerDoorElevator);

void TriggerDoorElevator::VisitFields(engine::FieldVisitor& v) {
    TriggerDoorMotion::VisitFields(v);
    v.Field("doors", doors);
    v.Field("openTime", openTime);
    v.Field("openCurve", openCurve);
    v.Field("playSFX", playSFX);
    v.Field("openPosition", openPosition);
    v.Field("closeLocalPosition", closeLocalPosition);
    v.Field("openLocalPosition", openLocalPosition);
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
    if (AtRest()) {
        if (playSFX) PlayManagerSound(&AudioManager::doorOpenSFX);
        engine::Haptics::LightImpact();
    }
    Open();
}

void TriggerDoorElevator::PlaceDoors(float t) {
    // Doors added after start have no computed positions and are left alone.
    const size_t count = std::min(doors.size(), closeLocalPosition.size());
    for (size_t i = 0; i < count; ++i)
        if (engine::GameObject* door = doors[i].Get())
            door->transform().SetLocalPosition(engine::Lerp(closeLocalPosition[i], openLocalPosition[i], t));
}

float TriggerDoorElevator::MotionTime() const {
    return openTime;
}

void TriggerDoorElevator::Place(float r) {
    PlaceDoors(std::clamp(openCurve.Evaluate(r), 0.0f, 1.0f));
}

void TriggerDoorElevator::Settle(bool open) {
    PlaceDoors(open ? 1.0f : 0.0f);
}

}  // namespace game
