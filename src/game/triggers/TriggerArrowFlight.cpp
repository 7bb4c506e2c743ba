#include "game/triggers/TriggerArrowFlight.h"

#include "engine/base/Log.h"
#include "engine/base/MathUtil.h"
#include "engine/base/Random.h"
#include "engine/content/Instantiate.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/flow/GameControl.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TriggerArrowFlight);

void TriggerArrowFlight::VisitFields(engine::FieldVisitor& v) {
    Triggerable::VisitFields(v);
    v.Field("targetWidth", targetWidth);
    v.Field("forwardSpeed", forwardSpeed);
    v.Field("rotationSpeed", rotationSpeed);
    v.Field("arrowPrefab", arrowPrefab);
    v.Field("arrowInWorld", arrowInWorld);
    v.Field("arrowPool", arrowPool);
    v.Field("maxArrows", maxArrows);
    v.Field("nextArrow", nextArrow);
    v.Field("arrowTotal", arrowTotal);
}

void TriggerArrowFlight::Start() {
    StartRoutine(FillPoolCR());
}

engine::Routine TriggerArrowFlight::FillPoolCR() {
    while (!GameControl::CurrentLevel()) co_await engine::NextFrame();
    engine::GameObject* prefab = arrowPrefab.Get();
    if (!prefab) {
        engine::Log::Error("{0}: arrowPrefab is missing", name());
        co_return;
    }
    // The copies live under this trigger, so they go with its level.
    arrowPool.clear();
    for (int i = 0; i < maxArrows; ++i) {
        engine::GameObject* arrow = engine::Instantiate(*prefab, &transform());
        if (!arrow) break;
        arrow->SetActive(false);
        arrowPool.emplace_back(arrow);
    }
}

void TriggerArrowFlight::Trigger() {
    StartRoutine(FlightCR(nextArrow, arrowTotal));
    ++arrowTotal;
    if (++nextArrow >= maxArrows) nextArrow = 0;
}

void TriggerArrowFlight::ResetTrigger() {
    engine::Log::Error("{0}: arrow flights cannot be reset", name());
}

engine::Routine TriggerArrowFlight::FlightCR(int arrowIndex, int arrowNumber) {
    // Before the pool is made (no level yet) there is nothing to shoot.
    if (arrowIndex < 0 || static_cast<size_t>(arrowIndex) >= arrowPool.size()) co_return;
    const engine::Ref<engine::GameObject> arrowRef = arrowPool[static_cast<size_t>(arrowIndex)];
    engine::GameObject* arrow = arrowRef.Get();
    if (!arrow) co_return;
    arrow->SetActive(true);
    if (const engine::GameObject* launch = arrowInWorld.Get())
        arrow->transform().SetPositionAndRotation(launch->transform().position(),
                                                  launch->transform().rotation());
    const float a = engine::Random::Range(-targetWidth, targetWidth);
    const float b = engine::Random::Range(-targetWidth, targetWidth);
    const glm::vec3 target = transform().position() + glm::vec3(0.0f, a, b);
    const glm::quat targetRotation = engine::LookRotation(target - arrow->transform().position());
    while ((arrow = arrowRef.Get())) {
        engine::Transform& t = arrow->transform();
        if (engine::SamePosition(t.position(), target) || arrowTotal - arrowNumber >= maxArrows) break;
        const float dt = engine::Time::deltaTime();
        t.SetPosition(engine::MoveTowards(t.position(), target, forwardSpeed * dt));
        t.SetRotation(engine::RotateTowards(t.rotation(), targetRotation, rotationSpeed * dt));
        co_await engine::NextFrame();
    }
}

}  // namespace game
