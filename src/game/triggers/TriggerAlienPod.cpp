#include "game/triggers/TriggerAlienPod.h"

#include "engine/base/Log.h"
#include "engine/base/MathUtil.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "game/characters/Abductee.h"
#include "game/level/AudioManager.h"
#include "game/triggers/TriggerEffects.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TriggerAlienPod);

namespace {
constexpr float kRefillDelaySeconds = 0.5f;
const glm::vec3 kFullScale{1.0f, 1.0f, 1.0f};
}  // namespace

void TriggerAlienPod::VisitFields(engine::FieldVisitor& v) {
    Triggerable::VisitFields(v);
    v.Field("noAbductee", noAbductee);
    v.Field("abductee", abductee);
    v.Field("door", door);
    v.Field("fluid", fluid);
    v.Field("drainTime", drainTime);
    v.Field("doorOpenTime", doorOpenTime);
    v.Field("fillTime", fillTime);
    v.Field("doorCloseTime", doorCloseTime);
    v.Field("drainedScale", drainedScale);
    v.Field("doorClosedRotation", doorClosedRotation);
    v.Field("doorOpenRotation", doorOpenRotation);
    v.Field("celebrateAnim", celebrateAnim);
}

void TriggerAlienPod::Start() {
    if (!abductee && !noAbductee) {
        for (engine::Transform* child : transform().children()) {
            if (Abductee* found = child->gameObject().GetComponent<Abductee>()) {
                abductee = found;
                break;
            }
        }
        if (abductee)
            engine::Log::Info("Abductee had to be found {0}", name());
        else
            engine::Log::Warning("No abductee found {0}", name());
    }
    if (Abductee* captive = abductee.Get()) captive->myPod = this;
    doorClosedRotation = engine::Euler(90.0f, 0.0f, 0.0f);
    doorOpenRotation = engine::Euler(90.0f, 0.0f, 180.0f);
}

void TriggerAlienPod::Trigger() {
    StartRoutine(ReleaseCR());
}

void TriggerAlienPod::ResetTrigger() {
    StartRoutine(CloseCR());
}

void TriggerAlienPod::ScaleFluid(const glm::vec3& scale) {
    if (engine::GameObject* f = fluid.Get()) f->transform().SetLocalScale(scale);
}

void TriggerAlienPod::TurnDoor(const glm::quat& rotation) {
    if (engine::GameObject* d = door.Get()) d->transform().SetLocalRotation(rotation);
}

engine::Routine TriggerAlienPod::ReleaseCR() {
    if (Abductee* captive = abductee.Get()) captive->Rescue();
    co_await BlendOver(drainTime, [this](float t) { ScaleFluid(engine::Lerp(kFullScale, drainedScale, t)); });
    ScaleFluid(drainedScale);
    PlayManagerSound(&AudioManager::alienDoorOpenSFX);
    co_await BlendOver(doorOpenTime,
                       [this](float t) { TurnDoor(engine::Lerp(doorClosedRotation, doorOpenRotation, t)); });
}

engine::Routine TriggerAlienPod::CloseCR() {
    PlayManagerSound(&AudioManager::alienDoorOpenSFX);
    co_await BlendOver(doorCloseTime,
                       [this](float t) { TurnDoor(engine::Lerp(doorOpenRotation, doorClosedRotation, t)); });
    TurnDoor(doorClosedRotation);
    co_await engine::WaitSeconds(kRefillDelaySeconds);
    co_await BlendOver(fillTime, [this](float t) { ScaleFluid(engine::Lerp(drainedScale, kFullScale, t)); });
    ScaleFluid(kFullScale);
}

}  // namespace game
