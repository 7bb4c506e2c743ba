#include "game/ui/KingCounter.h"

#include <cmath>

#include "engine/base/MathUtil.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Destroy.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

namespace game {

ENGINE_REGISTER_COMPONENT(KingCounter);

void KingCounter::SetMoving(bool value) {
    moving = value;
    if (value) ranting = false;
    startPosReached = false;
}

void KingCounter::SetRanting(bool value) {
    ranting = value;
    if (value) moving = false;
    startPosReached = false;
}

void KingCounter::KillTheKing() {
    moving = false;
    ranting = false;
    dead = true;
    startPosReached = false;
}

void KingCounter::Update() {
    if (deathFinished) return;
    const float now = static_cast<float>(engine::Time::time());
    const float dt = static_cast<float>(engine::Time::deltaTime());
    if (!startPosReached) {
        engine::GameObject* body = kingBody.Get();
        const engine::Vector3 rest(0.0f);
        if (body)
            body->transform().SetLocalPosition(
                engine::MoveTowards(body->transform().localPosition(), rest, startPosSpeed * dt));
        // Without a body there is nothing to bring back: the figure counts as at rest.
        if (!body || glm::length(body->transform().localPosition() - rest) < 0.00001f) {
            startPosReached = true;
            timer = 0.0f;
        }
        nextParticles = now + rantBounceTime / 2.0f;
        if (!startPosReached) return;
    }
    timer += dt;
    if (moving)
        transform().Rotate(engine::Vector3(0.0f, 0.0f, 1.0f), spinSpeed * dt);
    else if (ranting)
        Rant();
    else if (dead)
        Topple();
}

void KingCounter::Rant() {
    if (rantBounceTime > 0.0f) {
        curveEvaluation = bounceCurve.Evaluate(std::fmod(timer, rantBounceTime) / rantBounceTime);
        rantBounceCounter = std::fmod(timer, 4.0f * rantBounceTime);
    } else {
        curveEvaluation = bounceCurve.Evaluate(0.0f);
        rantBounceCounter = 0.0f;
    }
    // Two bounces turned one way, then two the other.
    const float s = rantBounceTime > 0.0f && rantBounceCounter / rantBounceTime >= 2.0f ? 1.0f : -1.0f;
    const float e = curveEvaluation;
    if (engine::GameObject* body = kingBody.Get()) {
        body->transform().SetLocalPosition(
            engine::Vector3(rantLateralDistance * e, rantBounceHeight * e, 0.0f));
        body->transform().SetLocalRotation(
            engine::Euler(0.0f, s * rantBounceRotation * e, -s * rantLean * e));
    }
    const float now = static_cast<float>(engine::Time::time());
    if (now > nextParticles) {
        if (engine::ParticleSystem* steam = angryParticles.Get()) steam->Play();
        nextParticles = now + rantBounceTime;
    }
}

void KingCounter::Topple() {
    engine::Transform& t = transform();
    if (timer <= toppleTime) {
        const engine::Vector3 pivot = t.position() + t.rotation() * killPivot;
        t.RotateAround(pivot, t.forward(), toppleSpeed * static_cast<float>(engine::Time::deltaTime()));
        return;
    }
    deathFinished = true;
    if (engine::ParticleSystem* boom = killParticles.Get()) {
        boom->transform().SetParent(nullptr, true);
        boom->gameObject().SetActive(true);
    }
    engine::Destroy(&gameObject(), deathDelay);
}

void KingCounter::VisitFields(engine::FieldVisitor& v) {
    v.Field("moving", moving);
    v.Field("ranting", ranting);
    v.Field("dead", dead);
    v.Field("deathFinished", deathFinished);
    v.Field("kingBody", kingBody);
    v.Field("startPosSpeed", startPosSpeed);
    v.Field("startPosReached", startPosReached);
    v.Field("rantBounceTime", rantBounceTime);
    v.Field("rantBounceHeight", rantBounceHeight);
    v.Field("rantBounceRotation", rantBounceRotation);
    v.Field("rantLean", rantLean);
    v.Field("bounceCurve", bounceCurve);
    v.Field("rantBounceCounter", rantBounceCounter);
    v.Field("rantLateralDistance", rantLateralDistance);
    v.Field("timer", timer);
    v.Field("curveEvaluation", curveEvaluation);
    v.Field("angryParticles", angryParticles);
    v.Field("nextParticles", nextParticles);
    v.Field("killParticles", killParticles);
    v.Field("killPivot", killPivot);
}

}  // namespace game
