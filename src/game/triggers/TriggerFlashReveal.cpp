#include "game/triggers/TriggerFlashReveal.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Destroy.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "game/level/AudioManager.h"
#include "game/triggers/TriggerEffects.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TriggerFlashReveal);

namespace {
constexpr float kShutterPitchVariation = 0.05f;
}

void TriggerFlashReveal::VisitFields(engine::FieldVisitor& v) {
    Triggerable::VisitFields(v);
    v.Field("flash0", flash0);
    v.Field("flash1", flash1);
    v.Field("flash0Max", flash0Max);
    v.Field("flash1Max", flash1Max);
    v.Field("stencil", stencil);
    v.Field("flashTime", flashTime);
    v.Field("flashWaitRange", flashWaitRange);
    v.Field("flashCurve", flashCurve);
    v.Field("flashing", flashing);
}

void TriggerFlashReveal::Start() {
    if (engine::Light* light = flash0.Get()) {
        flash0Max = light->intensity;
        light->gameObject().SetActive(true);
    } else {
        engine::Log::Error("Flash 0 is null");
        engine::Destroy(this);
    }
    if (engine::Light* light = flash1.Get()) {
        flash1Max = light->intensity;
        light->gameObject().SetActive(true);
    } else {
        engine::Log::Error("Flash 1 is null");
        engine::Destroy(this);
    }
    if (engine::GameObject* image = stencil.Get()) {
        image->SetActive(false);
    } else {
        engine::Log::Error("Stencil is null");
        engine::Destroy(this);
    }
}

void TriggerFlashReveal::Trigger() {
    // After a reset the loop may still be in a wait or a flash: it takes the flag up again.
    flashing = true;
    if (!loop_.Running()) loop_.Start(*this, FlashLoopCR());
}

void TriggerFlashReveal::ResetTrigger() {
    flashing = false;
}

engine::Routine TriggerFlashReveal::FlashLoopCR() {
    while (flashing) {
        co_await engine::WaitSeconds(engine::Random::Range(flashWaitRange.x, flashWaitRange.y));
        co_await FlashCR(flash0, flash0Max);
        co_await engine::WaitSeconds(engine::Random::Range(flashWaitRange.x, flashWaitRange.y));
        co_await FlashCR(flash1, flash1Max);
    }
}

engine::Routine TriggerFlashReveal::FlashCR(engine::Ref<engine::Light> flash, float maxIntensity) {
    if (engine::Light* light = flash.Get()) light->SetEnabled(true);
    if (engine::GameObject* image = stencil.Get()) image->SetActive(true);
    PlayManagerSound(&AudioManager::shutterSFX, kShutterPitchVariation);
    co_await BlendOver(flashTime, [this, flash, maxIntensity](float t) {
        if (engine::Light* light = flash.Get())
            light->intensity = maxIntensity * std::clamp(flashCurve.Evaluate(t), 0.0f, 1.0f);
    });
    if (engine::Light* light = flash.Get()) light->SetEnabled(false);
    if (engine::GameObject* image = stencil.Get()) image->SetActive(false);
}

}  // namespace game
