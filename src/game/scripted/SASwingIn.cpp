#include "game/scripted/SASwingIn.h"

#include "engine/base/Log.h"
#include "engine/base/MathUtil.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/characters/Character.h"
#include "game/scripted/RopeLine.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SASwingIn);

namespace {
constexpr float kFallbackFallSpeed = 10.0f;  // m/s, when none is authored
}

void SASwingIn::Awake() {
    PlaceRope(ropeRenderer.Get(), transform(), handGO.Get());
}

engine::Routine SASwingIn::RunScriptedAction(engine::Ref<Character> person) {
    engine::Ref<SASwingIn> self(this);
    Status verdict = Status::stop;
    co_await StandardPreamble(person, verdict);
    if (verdict != Status::run) co_return;

    const engine::Quaternion a = transform().localRotation();
    const engine::Quaternion b = engine::Euler(parentBEuler);
    person->SetAnimTrigger(true);

    for (float elapsed = 0.0f; elapsed < swingTime;) {
        co_await WaitWhilePaused(person, verdict);
        if (!self) co_return;
        if (verdict != Status::run) {
            ShowRope(ropeRenderer.Get(), false);
            co_return;
        }
        elapsed += engine::Time::deltaTime();
        transform().SetLocalRotation(engine::Lerp(a, b, parentCurve.Evaluate(elapsed / swingTime)));
        PlaceRope(ropeRenderer.Get(), transform(), handGO.Get());
        co_await engine::NextFrame();
        if (!self || !person) co_return;
    }

    ShowRope(ropeRenderer.Get(), false);
    transform().SetLocalRotation(b);
    person->transform().SetParent(nullptr, true);
    person->SetAnim(CharacterAnim::Knock_Back, false);
    float remainingWait = landWait;
    if (!landGO) {
        engine::Log::Error("{0}: landGO is not set", gameObject().name());
        co_return;
    }

    // A fall at no speed never lands and would hold the whole action list.
    float speed = fallSpeed;
    if (speed <= 0.0f) {
        engine::Log::Warning("{0}: fallSpeed {1} never lands, falling at {2}", gameObject().name(), speed,
                             kFallbackFallSpeed);
        speed = kFallbackFallSpeed;
    }
    while (!engine::SamePosition(person->transform().position(), landGO->transform().position())) {
        const float dt = engine::Time::deltaTime();
        remainingWait -= dt;
        engine::Transform& body = person->transform();
        body.SetPosition(engine::MoveTowards(body.position(), landGO->transform().position(), speed * dt));
        body.SetRotation(
            engine::RotateTowards(body.rotation(), landGO->transform().rotation(), kLandTurnSpeed * dt));
        co_await engine::NextFrame();
        if (!self || !person || !landGO) co_return;
    }
    person->transform().SetPosition(landGO->transform().position());
    co_await engine::WaitSeconds(remainingWait);
}

void SASwingIn::VisitFields(engine::FieldVisitor& v) {
    ScriptedAction::VisitFields(v);
    v.Field("swingTime", swingTime);
    v.Field("parentBEuler", parentBEuler);
    v.Field("parentCurve", parentCurve);
    v.Field("landGO", landGO);
    v.Field("landRotation", landRotation);
    v.Field("fallSpeed", fallSpeed);
    v.Field("ropeRenderer", ropeRenderer);
    v.Field("handGO", handGO);
    v.Field("landWait", landWait);
}

}  // namespace game
