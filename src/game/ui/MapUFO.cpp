#include "game/ui/MapUFO.h"

#include <cmath>

#include "engine/base/MathUtil.h"
#include "engine/base/Random.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Destroy.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

ENGINE_REGISTER_COMPONENT(MapUFO);

void MapUFO::Awake() {
    wobble0 = transform().localPosition();
    wobble1 = wobble0 + engine::Vector3(0.0f, wobbleHeight, 0.0f);
    timer = engine::Random::Range(0.0f, 2.0f * wobbleTime);
}

void MapUFO::OnEnable() {
    ufoLocalScale = transform().localScale();
    transform().SetLocalScale(engine::Vector3(0.0f));
    if (!ufoScaling) StartRoutine(ScaleInCR());
}

// Hiding stops the grow-in; put the full scale back so the next showing reads it and grows again.
void MapUFO::OnDisable() {
    if (!ufoScaling) return;
    ufoScaling = false;
    transform().SetLocalScale(ufoLocalScale);
}

engine::Routine MapUFO::ScaleInCR() {
    ufoScaling = true;
    float t = 0.0f;
    while (t < ufoScaleInTime) {
        t += engine::Time::deltaTime();
        transform().SetLocalScale(ufoLocalScale * engine::Clamp01(t / ufoScaleInTime));
        co_await engine::NextFrame();
    }
    transform().SetLocalScale(ufoLocalScale);
    ufoScaling = false;
}

void MapUFO::Update() {
    if (dead) return;
    timer += engine::Time::deltaTime();
    if (wobbleTime <= 0.0f) return;  // no bob authored
    const float tau = std::fmod(timer, 2.0f * wobbleTime);
    const float q = (wobbleTime - std::fabs(tau - wobbleTime)) / wobbleTime;
    transform().SetLocalPosition(wobble0 + (wobble1 - wobble0) * engine::Clamp01(wobbleCurve.Evaluate(q)));
}

void MapUFO::ShootDownUFO(float wait) {
    if (dead) return;
    dead = true;
    StartRoutine(ShootDownUFOCR(wait));
}

engine::Routine MapUFO::ShootDownUFOCR(float wait) {
    co_await engine::WaitSeconds(wait);
    if (engine::GameObject* particles = deathParticles.Get()) {
        particles->transform().SetParent(nullptr, true);
        particles->SetActive(true);
    }
    engine::Destroy(&gameObject(), deathDelay);
}

void MapUFO::Delete() {
    dead = true;
    engine::Destroy(&gameObject());
}

void MapUFO::VisitFields(engine::FieldVisitor& v) {
    v.Field("ufoLocalScale", ufoLocalScale);
    v.Field("ufoScaleInTime", ufoScaleInTime);
    v.Field("ufoScaling", ufoScaling);
    v.Field("deathParticles", deathParticles);
    v.Field("wobbleHeight", wobbleHeight);
    v.Field("wobbleTime", wobbleTime);
    v.Field("wobbleCurve", wobbleCurve);
    v.Field("wobble0", wobble0);
    v.Field("wobble1", wobble1);
    v.Field("timer", timer);
    v.Field("dead", dead);
}

}  // namespace game
