#include "game/triggers/TriggerAlienKingInitialCapture.h"

#include "engine/base/MathUtil.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/services/Haptics.h"
#include "game/level/AudioManager.h"
#include "game/triggers/TriggerEffects.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TriggerAlienKingInitialCapture);

namespace {
constexpr float kSlamShakeSeconds = 0.5f;
constexpr float kSettleSeconds = 0.5f;
}  // namespace

void TriggerAlienKingInitialCapture::VisitFields(engine::FieldVisitor& v) {
    Triggerable::VisitFields(v);
    v.Field("doorGO", doorGO);
    v.Field("characterStandPos", characterStandPos);
    v.Field("doorSlamTime", doorSlamTime);
    v.Field("doorSlamParticles", doorSlamParticles);
    v.Field("insideSparks", insideSparks);
    v.Field("triggered", triggered);
}

void TriggerAlienKingInitialCapture::OnDisable() {
    if (!gameObject().activeInHierarchy() && capture_.Running()) triggered = false;
}

void TriggerAlienKingInitialCapture::Trigger() {
    if (triggered) return;
    triggered = true;
    // Reset and fired again while the door still slams: that one slam is enough.
    if (!capture_.Running()) capture_.Start(*this, CaptureCR());
}

void TriggerAlienKingInitialCapture::ResetTrigger() {
    triggered = false;
}

engine::Routine TriggerAlienKingInitialCapture::CaptureCR() {
    if (engine::ParticleSystem* sparks = insideSparks.Get()) sparks->Play();
    if (engine::GameObject* door = doorGO.Get()) door->SetActive(true);
    const glm::quat open = engine::Euler(-90.0f, 179.99f, 0.0f);
    const glm::quat shut = engine::Euler(-90.0f, 0.0f, 0.0f);
    co_await BlendOver(doorSlamTime, [this, open, shut](float t) {
        if (engine::GameObject* door = doorGO.Get())
            door->transform().SetLocalRotation(engine::Lerp(open, shut, t));
    });
    if (engine::ParticleSystem* dust = doorSlamParticles.Get()) dust->Play();
    PlayManagerSound(&AudioManager::carCrashSFX);
    engine::Haptics::HeavyImpact();
    ShakeActiveCamera(kSlamShakeSeconds);
    co_await engine::WaitSeconds(kSettleSeconds);
}

}  // namespace game
