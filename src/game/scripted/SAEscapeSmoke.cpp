#include "game/scripted/SAEscapeSmoke.h"

#include <glm/geometric.hpp>

#include "engine/base/MathUtil.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/characters/Character.h"
#include "game/flow/GameControl.h"
#include "game/level/CameraControl.h"
#include "game/scripted/EscapeMood.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SAEscapeSmoke);

namespace {

const engine::Transform* ActiveCameraTransform() {
    const GameControl* gc = GameControl::inst.Get();
    const CameraControl* control = gc ? gc->activeCamera() : nullptr;
    const engine::Camera* cam = control ? control->cam.Get() : nullptr;
    return cam ? &cam->transform() : nullptr;
}

}  // namespace

// Per leg: step, and on arrival start the next leg in the same frame; otherwise wait a frame.
engine::Routine SAEscapeSmoke::RunScriptedAction(engine::Ref<Character> person) {
    engine::Ref<SAEscapeSmoke> self(this);
    Status verdict = Status::stop;
    co_await StandardPreamble(person, verdict);
    if (verdict != Status::run) co_return;

    if (engine::GameObject* bomb = smokeBomb.Get()) {
        engine::Transform& t = bomb->transform();
        t.SetParent(nullptr, true);
        t.SetPosition(person->transform().position());
        if (const engine::Transform* cam = ActiveCameraTransform()) {
            const engine::Vector3 toCamera = cam->position() - t.position();
            if (glm::length(toCamera) > 0.0f) t.SetRotation(engine::LookRotation(toCamera));
        }
        bomb->SetActive(true);
    }
    ShowEscapeMood(*person);
    co_await engine::WaitSeconds(kGloatTime);
    if (!self || !person) co_return;

    person->SetAnim(CharacterAnim::Sneak, false);
    person->SetAnimSpeed(sneakSpeed);
    if (sneakTeleport) person->transform().SetPosition(sneakTeleport->transform().position());

    for (size_t i = 0; i < sneakRoute.size(); ++i) {
        const engine::Ref<engine::GameObject> node = sneakRoute[i];
        if (!node) continue;
        engine::Transform& body = person->transform();
        engine::Quaternion facing = body.rotation();
        const engine::Vector3 toNode = node->transform().position() - body.position();
        if (glm::length(toNode) > 0.0f) facing = engine::LookRotation(toNode);
        while (true) {
            engine::Transform& t = person->transform();
            const float dt = engine::Time::deltaTime();
            const engine::Vector3 goal = node->transform().position();
            t.SetPosition(engine::MoveTowards(t.position(), goal, sneakSpeed * dt));
            t.SetRotation(engine::RotateTowards(t.rotation(), facing, sneakRotation * dt));
            if (engine::SamePosition(t.position(), goal)) break;
            co_await engine::NextFrame();
            if (!self || !person) co_return;
            if (!node) break;
        }
    }
}

void SAEscapeSmoke::VisitFields(engine::FieldVisitor& v) {
    ScriptedAction::VisitFields(v);
    v.Field("smokeBomb", smokeBomb);
    v.Field("sneakTeleport", sneakTeleport);
    v.Field("sneakRoute", sneakRoute);
    v.Field("sneakSpeed", sneakSpeed);
    v.Field("sneakRotation", sneakRotation);
}

}  // namespace game
