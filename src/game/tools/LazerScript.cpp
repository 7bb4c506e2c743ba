/*
 * Shows a beam between two stored points for a limited time, as a line, a row of particles or
 * both, depending on which components the object carries. FireLazer stores the ends and either
 * starts FiringCR or, while one runs, sets updateNeeded for it to pick up. FiringCR has
 * UpdateLazer place everything, then waits frame by frame and hands over to a new run of itself
 * when an end has moved. Start must come before the first shot, because it looks up the components
 * a shot uses.
 */
#include "game/tools/LazerScript.h"

#include <cmath>

#include "engine/base/MathUtil.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Color32.h"

namespace game {

ENGINE_REGISTER_COMPONENT(LazerScript);

namespace {

// The offset turns with the object but is not scaled by it.
engine::Vector3 PointOn(const engine::GameObject& go, const engine::Vector3& offset) {
    const engine::Transform& t = go.transform();
    return t.position() + t.rotation() * offset;
}

// Clearing comes first, so an unset effect leaves an empty list rather than the entries it held
// before.
void Collect(const engine::Ref<engine::GameObject>& effect,
             std::vector<engine::Ref<engine::ParticleSystem>>& out) {
    out.clear();
    const engine::GameObject* go = effect.Get();
    if (!go) return;
    std::vector<engine::ParticleSystem*> found;
    go->GetComponentsInChildren(found, true);
    out.assign(found.begin(), found.end());
}

}  // namespace

void LazerScript::Start() {
    lazerLine = GetComponent<engine::LineRenderer>();
    lazerPS = GetComponent<engine::ParticleSystem>();
    if (engine::ParticleSystem* ps = lazerPS.Get()) {
        lazerMat = ps->material();
        // The material and the line width take the scale only here, whereas UpdateLazer reads
        // lazerScale afresh for the particles.
        if (lazerMat) lazerMat->SetFloat(kScale, lazerScale);
    }
    if (engine::LineRenderer* line = lazerLine.Get()) {
        line->SetEnabled(false);
        line->widthMultiplier = lazerScale;
    }
    Collect(hitEffect, hitPS);
    Collect(flashEffect, flashPS);
    SetEffectsPlaying(false);
}

// A null object leaves its stored point as it was, which the fixed-end overload relies on. While a
// sequence runs it is only told through updateNeeded, so that two never run side by side.
void LazerScript::FireLazer(engine::GameObject* startGO, engine::Vector3 startOffset,
                            engine::GameObject* endGO, engine::Vector3 endOffset) {
    lazerStartGO = startGO;
    lazerStartOffset = startOffset;
    lazerEndGO = endGO;
    lazerEndOffset = endOffset;
    if (startGO) lazerStartPos = PointOn(*startGO, startOffset);
    if (endGO) lazerEndPos = PointOn(*endGO, endOffset);
    firingTime = 0.0f;
    if (!firing_)
        StartRoutine(FiringCR());
    else
        updateNeeded = true;
}

void LazerScript::FireLazer(engine::GameObject* startGO, engine::Vector3 startOffset,
                            engine::Vector3 endPoint) {
    // Stored before the call: the other overload gets a null end object and so keeps this point,
    // and CheckEndPoints has nothing to follow there.
    lazerEndPos = endPoint;
    FireLazer(startGO, startOffset, nullptr, engine::Vector3(0.0f));
}

// Frame by frame:
//   F0 (the FireLazer call): firing, the beam placed, the effects playing, the line on.
//   Each later frame: firingTime grows by the frame time; when a followed object has moved or
//     FireLazer has re-aimed the beam, a fresh sequence takes over in that frame (firingTime
//     goes on, so only FireLazer restarts the display time).
//   The first frame firingTime reaches lazerTime: line off, effects stopped, not firing.
engine::Routine LazerScript::FiringCR() {
    firing_ = true;
    if (engine::LineRenderer* line = lazerLine.Get())
        if (engine::MaterialRef mat = line->material()) {
            mat->SetTextureScale(kMainTex, {length.x, length.y});
            mat->SetTextureScale(kNoise, {length.z, length.w});
        }
    UpdateLazer();
    SetEffectsPlaying(true);
    if (engine::LineRenderer* line = lazerLine.Get()) line->SetEnabled(true);

    while (firingTime < lazerTime) {
        co_await engine::NextFrame();
        firingTime += engine::Time::deltaTime();
        // A waiting re-aim skips the check, so this frame uses the points FireLazer stored and any
        // later movement shows one frame on. If firingTime has already reached lazerTime, the new
        // run places the beam and then ends it without waiting.
        if (updateNeeded || CheckEndPoints()) {
            StartRoutine(FiringCR());
            co_return;
        }
    }
    if (engine::LineRenderer* line = lazerLine.Get()) line->SetEnabled(false);
    SetEffectsPlaying(false);
    if (engine::ParticleSystem* ps = lazerPS.Get()) {
        // Stops emitting; the placed particles live out their lifetime.
        ps->Play(false);
        ps->Stop(false, engine::ParticleSystemStopBehavior::StopEmitting);
    }
    firing_ = false;
}

void LazerScript::UpdateLazer() {
    const engine::Vector3 start = lazerStartPos;
    const engine::Vector3 end = lazerEndPos;
    const float d = glm::length(end - start);
    // Ends that coincide give a zero direction instead of a division by zero, and the hit and
    // flash offsets below then add nothing.
    const engine::Vector3 u = d < 0.00001f ? engine::Vector3(0.0f) : (end - start) / d;

    if (engine::LineRenderer* line = lazerLine.Get()) {
        if (line->positionCount() != 2) line->SetPositionCount(2);
        line->SetPosition(0, start);
        line->SetPosition(1, end);
        length.x = d * mainTextureLength;
        length.z = d * noiseTextureLength;
    }

    if (engine::ParticleSystem* ps = lazerPS.Get()) {
        engine::Transform& t = transform();
        // Position comes before LookAt because the direction is taken from where the object
        // stands. The quarter turn about its own z axis changes only the roll, so local z still
        // runs along the beam, as the particle row needs.
        t.SetPosition(start);
        t.LookAt(end);
        t.Rotate(engine::Vector3(0.0f, 0.0f, 90.0f), engine::Space::Self);
        if (lazerMat) lazerMat->SetVector(kStartPoint, engine::Vector4(start, 0.0f));
        // A beam with no thickness has no particles (and no division by zero).
        particleCount = lazerScale > 0.0f ? static_cast<int>(std::ceil(d / (2.0f * lazerScale))) : 0;
        // At lazerScale 0.5 the particles are one unit long and one unit apart, so a beam of 5.2
        // units counts 6, placed at 0 to 5. maxParticles caps the number placed, while
        // particleCount keeps the uncapped figure.
        const size_t placed =
            std::min(static_cast<size_t>(particleCount), static_cast<size_t>(std::max(ps->maxParticles, 0)));
        particles.resize(placed);
        particlesPositions.resize(placed);
        const engine::Color32 colour = engine::ToColor32(lazerColor);
        const bool world = ps->simulationSpace == engine::ParticleSystemSimulationSpace::World;
        for (size_t i = 0; i < placed; ++i) {
            const engine::Vector3 local(0.0f, 0.0f, 2.0f * static_cast<float>(i) * lazerScale);
            particlesPositions[i] = local;
            engine::Particle& p = particles[i];
            // World-space particles need the point carried through the transform, which is why the
            // object was placed and turned first.
            p.position = world ? t.TransformPoint(local) : local;
            p.velocity = engine::Vector3(0.0f);
            p.startSize3D = engine::Vector3(0.001f, 0.001f, 2.0f * lazerScale);
            p.startColor = colour;
            p.startLifetime = ps->startLifetime;
            p.remainingLifetime = ps->startLifetime;
        }
        ps->SetParticles(particles);
        if (lazerMat) {
            lazerMat->SetFloat(kDistance, d);
            lazerMat->SetVector(kEndPoint, engine::Vector4(end, 0.0f));
        }
    }

    if (engine::GameObject* hit = hitEffect.Get()) {
        hit->transform().SetPosition(end + u * hitOffset);
        hit->transform().LookAt(end + u);
    }
    if (engine::GameObject* flash = flashEffect.Get()) {
        flash->transform().SetPosition(start - u * flashOffset);
        flash->transform().LookAt(end);
    }
    updateNeeded = false;
}

bool LazerScript::CheckEndPoints() {
    auto follow = [this](const engine::Ref<engine::GameObject>& go, const engine::Vector3& offset,
                         engine::Vector3& stored) {
        const engine::GameObject* o = go.Get();
        // An object that is unset or gone leaves its end at the last stored point.
        if (!o) return;
        const engine::Vector3 now = PointOn(*o, offset);
        const engine::Vector3 delta = now - stored;
        // Squared distances are compared, so the limit is 0.00001 units. Below it the stored point
        // stays put, so slow drift adds up until it counts.
        if (glm::dot(delta, delta) >= 1e-10f) {
            stored = now;
            updateNeeded = true;
        }
    };
    // Both ends are read before returning, so a frame in which both move needs a single new run.
    follow(lazerEndGO, lazerEndOffset, lazerEndPos);
    follow(lazerStartGO, lazerStartOffset, lazerStartPos);
    return updateNeeded;
}

void LazerScript::SetEffectsPlaying(bool play) {
    for (auto* list : {&hitPS, &flashPS})
        for (const auto& ref : *list)
            if (engine::ParticleSystem* ps = ref.Get()) {
                if (play)
                    ps->Play(false);
                else
                    ps->Stop(false, engine::ParticleSystemStopBehavior::StopEmitting);
            }
}

void LazerScript::VisitFields(engine::FieldVisitor& v) {
    v.Field("hitEffect", hitEffect);
    v.Field("hitOffset", hitOffset);
    v.Field("hitPS", hitPS);
    v.Field("flashEffect", flashEffect);
    v.Field("flashOffset", flashOffset);
    v.Field("flashPS", flashPS);
    v.Field("lazerScale", lazerScale);
    v.Field("lazerStartPos", lazerStartPos);
    v.Field("lazerEndPos", lazerEndPos);
    v.Field("lazerStartGO", lazerStartGO);
    v.Field("lazerStartOffset", lazerStartOffset);
    v.Field("lazerEndGO", lazerEndGO);
    v.Field("lazerEndOffset", lazerEndOffset);
    v.Field("lazerTime", lazerTime);
    v.Field("firingTime", firingTime);
    v.Field("updateNeeded", updateNeeded);
    v.Field("mainTextureLength", mainTextureLength);
    v.Field("noiseTextureLength", noiseTextureLength);
    v.Field("lazerLine", lazerLine);
    v.Field("length", length);
    v.Field("lazerColor", lazerColor);
    v.Field("lazerPS", lazerPS);
    v.Field("lazerMat", lazerMat);
    v.Field("particleCount", particleCount);
    // The placed particles are runtime state of the particle system; their positions are kept.
    v.Field("particlesPositions", particlesPositions);
}

}  // namespace game
