#include "game/triggers/TriggerRam.h"

#include <algorithm>

#include "engine/base/MathUtil.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/services/Haptics.h"
#include "game/characters/Character.h"
#include "game/level/AudioManager.h"
#include "game/triggers/TriggerEffects.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TriggerRam);

namespace {
constexpr float kChargeSpeed = 6.0f;
constexpr float kWalkBackSpeed = -3.0f;
constexpr float kImpactShakeSeconds = 0.3f;
}  // namespace

void TriggerRam::VisitFields(engine::FieldVisitor& v) {
    Triggerable::VisitFields(v);
    v.Field("pushingCharacters", pushingCharacters);
    v.Field("doorHitGO", doorHitGO);
    v.Field("windUpGO", windUpGO);
    v.Field("doorHitWait", doorHitWait);
    v.Field("doorHitTime", doorHitTime);
    v.Field("windUpWait", windUpWait);
    v.Field("windUpTime", windUpTime);
    v.Field("doorHitCurve", doorHitCurve);
    v.Field("windUpCurve", windUpCurve);
    v.Field("ramRB", ramRB);
    v.Field("ramming", ramming);
}

void TriggerRam::Start() {
    SetPushersSpeed(0.0f);
}

void TriggerRam::Trigger() {
    // After a reset the cycle may still be running out: it takes the flag up again.
    ramming = true;
    if (!ram_.Running()) ram_.Start(*this, RamCR());
}

void TriggerRam::ResetTrigger() {
    ramming = false;
}

void TriggerRam::SetPushersSpeed(float speed) {
    for (const auto& ref : pushingCharacters)
        if (Character* pusher = ref.Get()) pusher->SetAnimSpeed(speed);
}

void TriggerRam::PlaceRam(const engine::Ref<engine::GameObject>& at) {
    if (const engine::GameObject* marker = at.Get()) transform().SetPosition(marker->transform().position());
}

// Once ramming is cleared the cycle keeps its timing but stops acting: the ram stays where it is.
engine::Routine TriggerRam::SwingCR(engine::Ref<engine::GameObject> from, engine::Ref<engine::GameObject> to,
                                    float seconds, const engine::AnimationCurve* curve) {
    co_await BlendOver(seconds, [this, from, to, curve](float t) {
        const engine::GameObject* a = from.Get();
        const engine::GameObject* b = to.Get();
        if (!ramming || !a || !b) return;
        const float k = std::clamp(curve->Evaluate(t), 0.0f, 1.0f);
        transform().SetPosition(engine::Lerp(a->transform().position(), b->transform().position(), k));
    });
}

engine::Routine TriggerRam::RamCR() {
    while (ramming) {
        SetPushersSpeed(0.0f);
        co_await engine::WaitSeconds(windUpWait);
        if (ramming) SetPushersSpeed(kChargeSpeed);
        co_await SwingCR(windUpGO, doorHitGO, doorHitTime, &doorHitCurve);
        if (ramming) {
            PlayManagerSound(&AudioManager::carCrashSFX);
            ShakeActiveCamera(kImpactShakeSeconds);
            engine::Haptics::HeavyImpact();
            PlaceRam(doorHitGO);
            SetPushersSpeed(0.0f);
        }
        co_await engine::WaitSeconds(doorHitWait);
        if (ramming) SetPushersSpeed(kWalkBackSpeed);
        co_await SwingCR(doorHitGO, windUpGO, windUpTime, &windUpCurve);
        if (ramming) PlaceRam(windUpGO);
    }
    if (engine::Rigidbody* body = ramRB.Get()) {
        body->isKinematic = false;
        body->useGravity = true;
    }
}

}  // namespace game
