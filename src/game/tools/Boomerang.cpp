#include "game/tools/Boomerang.h"

#include "engine/base/MathUtil.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Destroy.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/common/Constants.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Boomerang);

namespace {
constexpr double kPoofLife = 2.0;  // the detached puff is cleared away after it has played
}

void Boomerang::Start() {
    StartRoutine(GrowInCR());
}

void Boomerang::RemoveBoomerang() {
    if (remove) return;
    remove = true;
    StartRoutine(RemoveCR());
}

void Boomerang::FlyingBoomerRotation() {
    if (spinning) return;
    spinning = true;
    gameObject().SetLayer(Constants::layerShow);
    StartRoutine(FlightSpinCR());
}

engine::Routine Boomerang::GrowInCR() {
    for (float elapsed = 0.0f; elapsed < boomerScaleTime; elapsed += engine::Time::deltaTime()) {
        if (remove || spinning) co_return;
        const float f = engine::Clamp01(elapsed / boomerScaleTime);
        engine::Transform& t = transform();
        t.SetLocalScale(engine::Vector3(f));
        if (t.parent()) t.SetLocalPosition(engine::Lerp(boomerSpawnOffset, boomerStartOffset, f));
        co_await engine::NextFrame();
    }
    if (remove || spinning) co_return;
    transform().SetLocalScale(engine::Vector3(1.0f));
    if (transform().parent()) transform().SetLocalPosition(boomerStartOffset);
}

engine::Routine Boomerang::FlightSpinCR() {
    for (float elapsed = 0.0f; elapsed < kMaxFlightTime; elapsed += engine::Time::deltaTime()) {
        if (remove) co_return;
        const float dt = engine::Time::deltaTime();
        engine::Transform& t = transform();
        t.Rotate(boomerangFlyingRotation * dt, engine::Space::Self);
        t.SetLocalScale(engine::MoveTowards(t.localScale(), boomerFlyingScale, boomerScaleSpeed * dt));
        co_await engine::NextFrame();
    }
    RemoveBoomerang();
}

engine::Routine Boomerang::RemoveCR() {
    if (engine::GameObject* poof = poofParticles.Get()) {
        poof->transform().SetParent(nullptr, true);
        poof->SetActive(true);
        engine::Destroy(poof, kPoofLife);
    }
    for (float elapsed = 0.0f; elapsed < boomerScaleTime; elapsed += engine::Time::deltaTime()) {
        transform().SetLocalScale(engine::Vector3(1.0f - engine::Clamp01(elapsed / boomerScaleTime)));
        co_await engine::NextFrame();
    }
    engine::Destroy(&gameObject());
}

void Boomerang::VisitFields(engine::FieldVisitor& v) {
    v.Field("boomerScaleTime", boomerScaleTime);
    v.Field("poofParticles", poofParticles);
    v.Field("boomerStartOffset", boomerStartOffset);
    v.Field("boomerSpawnOffset", boomerSpawnOffset);
    v.Field("boomerangFlyingRotation", boomerangFlyingRotation);
    v.Field("boomerFlyingScale", boomerFlyingScale);
    v.Field("boomerScaleSpeed", boomerScaleSpeed);
    v.Field("remove", remove);
    v.Field("spinning", spinning);
}

}  // namespace game
