#include "game/tools/CrossHairHint.h"

#include "engine/base/MathUtil.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

ENGINE_REGISTER_COMPONENT(CrossHairHint);

void CrossHairHint::Start() {
    if (engine::GameObject* go = crossHairGO.Get()) go->SetActive(false);
}

void CrossHairHint::Trigger() {
    if (triggered) return;
    triggered = true;
    StartRoutine(ShowCR());
}

// The shrink counts down from where growing left the timer: after a full grow-in it keeps full
// size for scaleInTimer - scaleOutTimer seconds, then shrinks over the last scaleOutTimer.
engine::Routine CrossHairHint::ShowCR() {
    engine::GameObject* go = crossHairGO.Get();
    if (!go) co_return;
    go->SetActive(true);
    go->transform().SetLocalScale(engine::Vector3(0.0f));
    float timer = 0.0f;
    auto spin = [this](float dt) {
        if (engine::GameObject* g = crossHairGO.Get()) g->transform().Rotate(rotationVector * dt);
    };
    auto scale = [this](float s) {
        if (engine::GameObject* g = crossHairGO.Get()) g->transform().SetLocalScale(engine::Vector3(s));
    };
    while (timer < scaleInTimer && !stopped) {
        const float dt = engine::Time::deltaTime();
        timer += dt;
        spin(dt);
        scale(engine::Clamp01(timer / scaleInTimer));
        co_await engine::NextFrame();
    }
    while (!stopped) {
        spin(engine::Time::deltaTime());
        co_await engine::NextFrame();
    }
    while (timer > 0.0f) {
        const float dt = engine::Time::deltaTime();
        timer -= dt;
        spin(dt);
        scale(engine::Clamp01(timer / scaleOutTimer));
        co_await engine::NextFrame();
    }
    scale(0.0f);
    if (engine::GameObject* g = crossHairGO.Get()) g->SetActive(false);
}

void CrossHairHint::VisitFields(engine::FieldVisitor& v) {
    v.Field("crossHairGO", crossHairGO);
    v.Field("rotationVector", rotationVector);
    v.Field("scaleInTimer", scaleInTimer);
    v.Field("scaleOutTimer", scaleOutTimer);
    v.Field("triggered", triggered);
    v.Field("stopped", stopped);
}

}  // namespace game
