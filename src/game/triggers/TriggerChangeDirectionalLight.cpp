#include "game/triggers/TriggerChangeDirectionalLight.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/MathUtil.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Destroy.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TriggerChangeDirectionalLight);

void TriggerChangeDirectionalLight::VisitFields(engine::FieldVisitor& v) {
    Triggerable::VisitFields(v);
    v.Field("myLight", myLight);
    v.Field("colorStart", colorStart);
    v.Field("colorEnd", colorEnd);
    v.Field("triggerTime", triggerTime);
    v.Field("trigger", trigger);
    v.Field("changing", changing);
}

void TriggerChangeDirectionalLight::Start() {
    if (myLight) return;
    engine::Log::Error("Light Missing");
    engine::Destroy(this);
}

void TriggerChangeDirectionalLight::OnDisable() {
    if (!gameObject().activeInHierarchy()) changing = false;
}

void TriggerChangeDirectionalLight::Trigger() {
    trigger = true;
    if (!changing) StartRoutine(ChangeCR());
}

void TriggerChangeDirectionalLight::ResetTrigger() {
    trigger = false;
    if (!changing) StartRoutine(ChangeCR());
}

engine::Routine TriggerChangeDirectionalLight::ChangeCR() {
    changing = true;
    timer_ = trigger ? 0.0f : triggerTime;
    while (timer_ >= 0.0f && timer_ <= triggerTime) {
        engine::Light* light = myLight.Get();
        if (!light) break;
        const float t = triggerTime > 0.0f ? std::clamp(timer_ / triggerTime, 0.0f, 1.0f) : 1.0f;
        light->color = engine::Lerp(colorStart, colorEnd, t);
        timer_ += trigger ? engine::Time::deltaTime() : -engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    if (engine::Light* light = myLight.Get()) light->color = trigger ? colorEnd : colorStart;
    changing = false;
}

}  // namespace game
