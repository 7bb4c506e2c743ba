#include "game/triggers/TriggerDoorSphincter.h"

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

ENGINE_REGISTER_COMPONENT(TriggerDoorSphincter);

void TriggerDoorSphincter::VisitFields(engine::FieldVisitor& v) {
    TriggerDoorMotion::VisitFields(v);
    v.Field("doors", doors);
    v.Field("openTime", openTime);
    v.Field("closedScale", closedScale);
    v.Field("openScale", openScale);
    v.Field("openCurve", openCurve);
}

void TriggerDoorSphincter::Trigger() {
    PlayManagerSound(&AudioManager::alienDoorOpenSFX);
    engine::Haptics::LightImpact();
    Open();
}

void TriggerDoorSphincter::ScaleDoors(const glm::vec3& scale) {
    for (const auto& ref : doors)
        if (engine::GameObject* door = ref.Get()) door->transform().SetLocalScale(scale);
}

float TriggerDoorSphincter::MotionTime() const {
    return openTime;
}

void TriggerDoorSphincter::Place(float r) {
    ScaleDoors(engine::Lerp(closedScale, openScale, std::clamp(r, 0.0f, 1.0f)));
}

void TriggerDoorSphincter::Settle(bool open) {
    ScaleDoors(open ? openScale : closedScale);
}

}  // namespace game
