/*
 * Plays one timed sequence from Start to the removal of its own object, with CloudCR awaiting
 * ScaleCloud before and after the lightning. With the default times it lasts about 0.25 + 1.2 +
 * 0.25 = 1.7 seconds.
 */
#include "game/tools/LightningCloud.h"

#include "engine/base/MathUtil.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Destroy.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

ENGINE_REGISTER_COMPONENT(LightningCloud);

void LightningCloud::Start() {
    StartRoutine(CloudCR());
}

// The vectors are references, so the call must be awaited in the expression that creates them, as
// CloudCR does; started on its own with temporaries, it would read dead values after the first
// wait. A cloudScaleTime of zero skips the loop, and with it the division.
engine::Routine LightningCloud::ScaleCloud(const engine::Vector3& from, const engine::Vector3& to) {
    for (float elapsed = 0.0f; elapsed < cloudScaleTime; elapsed += engine::Time::deltaTime()) {
        if (engine::GameObject* cloud = cloudGO.Get())
            cloud->transform().SetLocalScale(engine::Lerp(from, to, elapsed / cloudScaleTime));
        co_await engine::NextFrame();
    }
    // The loop stops short of the full time, so the exact end scale is set here.
    if (engine::GameObject* cloud = cloudGO.Get()) cloud->transform().SetLocalScale(to);
}

engine::Routine LightningCloud::CloudCR() {
    if (engine::GameObject* cloud = cloudGO.Get()) cloud->SetActive(true);
    co_await ScaleCloud(engine::Vector3(0.0f), cloudScale);
    for (const auto& go : lightningParticleGOs)
        if (engine::GameObject* g = go.Get()) g->SetActive(true);
    co_await engine::WaitSeconds(zapTime);
    co_await ScaleCloud(cloudScale, engine::Vector3(0.0f));
    engine::Destroy(&gameObject());
}

void LightningCloud::VisitFields(engine::FieldVisitor& v) {
    v.Field("lightningParticleGOs", lightningParticleGOs);
    v.Field("cloudGO", cloudGO);
    v.Field("cloudScale", cloudScale);
    v.Field("cloudScaleTime", cloudScaleTime);
    v.Field("zapTime", zapTime);
}

}  // namespace game
