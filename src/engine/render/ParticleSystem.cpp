#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/base/MathUtil.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ParticleSystem);

namespace {
constexpr float kGravity = 9.81f;
constexpr float kTwoPi = 6.2831853f;
// A rate times a frame time lands a hair under whole numbers; this keeps 10/s over 60 frames at 10.
constexpr double kWholeSlack = 1e-4;
}  // namespace

void ParticleBurst::VisitFields(FieldVisitor& v) {
    v.Field("time", time);
    v.Field("count", count);
}

ParticleSystem::ParticleSystem() : random_((Id().index * 2654435761u) | 1u) {}

template <typename Fn>
void ParticleSystem::ForEachChild(const Transform& t, Fn&& fn) {
    for (Transform* child : t.children()) {
        for (const auto& c : child->gameObject().components())
            if (auto* ps = dynamic_cast<ParticleSystem*>(c.get())) fn(*ps);
        ForEachChild(*child, fn);
    }
}

void ParticleSystem::Play(bool withChildren) {
    if (withChildren) ForEachChild(transform(), [](ParticleSystem& ps) { ps.Play(false); });
    if (playing_) return;
    if (randomSeed != 0) random_ = static_cast<uint32_t>(randomSeed) | 1u;
    MakeBuffer();
    time_ = 0.0;
    emitCarry_ = 0.0;
    playing_ = emitting_ = true;
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    if (withChildren) ForEachChild(transform(), [behavior](ParticleSystem& ps) { ps.Stop(false, behavior); });
    playing_ = emitting_ = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) particles_.clear();
}

void ParticleSystem::Clear(bool withChildren) {
    if (withChildren) ForEachChild(transform(), [](ParticleSystem& ps) { ps.Clear(false); });
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    MakeBuffer();
    const size_t cap = Capacity();
    for (int i = 0; i < count && particles_.size() < cap; ++i) particles_.push_back(MakeParticle());
}

float ParticleSystem::time() const {
    if (loop && duration > 0.0f) return static_cast<float>(std::fmod(time_, static_cast<double>(duration)));
    return static_cast<float>(std::min(time_, static_cast<double>(duration)));
}

void ParticleSystem::SetParticles(std::span<const Particle> in) {
    MakeBuffer();
    const size_t n = std::min(in.size(), Capacity());
    particles_.assign(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(n));
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    return simulationSpace == ParticleSystemSimulationSpace::Local ? transform().TransformPoint(p.position)
                                                                   : p.position;
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
}

void ParticleSystem::LateUpdate() {
    if (playing_ || !particles_.empty()) Simulate(Time::deltaTime());
}

void ParticleSystem::Simulate(float dt) {
    Vector3 gravity(0.0f, -kGravity * gravityModifier, 0.0f);
    if (simulationSpace == ParticleSystemSimulationSpace::Local)
        gravity = glm::conjugate(transform().rotation()) * gravity;
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.remainingLifetime -= dt;
        if (p.remainingLifetime <= 0.0f) {
            p = particles_.back();  // order does not matter to the drawing
            particles_.pop_back();
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }

    if (emitting_) {
        const double from = time_;
        time_ += dt;
        // A cycle that does not loop emits only up to its duration.
        const double to = loop ? time_ : std::min(time_, static_cast<double>(duration));
        if (emissionEnabled) {
            emitCarry_ += std::max(0.0, static_cast<double>(rateOverTime)) * std::max(0.0, to - from);
            const double whole = std::floor(emitCarry_ + kWholeSlack);
            emitCarry_ = std::max(0.0, emitCarry_ - whole);
            Emit(static_cast<int>(whole));
            EmitBursts(from, to);
        }
        if (!loop && time_ >= duration) emitting_ = false;
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::EmitBursts(double from, double to) {
    if (bursts.empty() || to <= from) return;
    const double d = duration;
    auto emitIn = [this](double a, double b) {  // cycle times in [a, b)
        for (const ParticleBurst& burst : bursts)
            if (burst.time >= a && burst.time < b) Emit(burst.count);
    };
    if (!loop || d <= 0.0) {
        emitIn(from, to);
        return;
    }
    // Walk the cycles the step covers; a step longer than a cycle fires each burst once a cycle.
    double cycleStart = std::floor(from / d) * d;
    for (; cycleStart < to; cycleStart += d)
        emitIn(std::max(from, cycleStart) - cycleStart, std::min(to, cycleStart + d) - cycleStart);
}

size_t ParticleSystem::Capacity() const {
    return static_cast<size_t>(std::max(maxParticles, 0));
}

void ParticleSystem::MakeBuffer() {
    if (particles_.capacity() < Capacity()) particles_.reserve(Capacity());
}

float ParticleSystem::NextRandom() {
    // xorshift32: small, fast and the same everywhere.
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    return static_cast<float>(random_ >> 8) * (1.0f / 16777216.0f);
}

Particle ParticleSystem::MakeParticle() {
    const float spin = NextRandom() * kTwoPi;
    const float reach = shapeRadius * std::sqrt(NextRandom());
    const float tilt = shapeAngle * kDeg2Rad * NextRandom();
    const float turn = NextRandom() * kTwoPi;
    Vector3 position(reach * std::cos(spin), reach * std::sin(spin), 0.0f);
    Vector3 direction(std::sin(tilt) * std::cos(turn), std::sin(tilt) * std::sin(turn), std::cos(tilt));
    if (simulationSpace == ParticleSystemSimulationSpace::World) {
        position = transform().TransformPoint(position);
        direction = transform().TransformDirection(direction);
    }
    Particle p;
    p.position = position;
    p.velocity = direction * startSpeed;
    p.startSize3D = Vector3(startSize);
    p.startColor = ToColor32(startColor);
    p.startLifetime = p.remainingLifetime = startLifetime;
    return p;
}

void ParticleSystem::VisitFields(FieldVisitor& v) {
    Renderer::VisitFields(v);
    v.Field("duration", duration);
    v.Field("loop", loop);
    v.Field("playOnAwake", playOnAwake);
    v.Field("startLifetime", startLifetime);
    v.Field("startSpeed", startSpeed);
    v.Field("startSize", startSize);
    v.Field("startColor", startColor);
    v.Field("gravityModifier", gravityModifier);
    v.Field("maxParticles", maxParticles);
    v.Field("simulationSpace", simulationSpace);
    v.Field("emissionEnabled", emissionEnabled);
    v.Field("rateOverTime", rateOverTime);
    v.Field("bursts", bursts);
    v.Field("shapeAngle", shapeAngle);
    v.Field("shapeRadius", shapeRadius);
    v.Field("renderMode", renderMode);
    v.Field("randomSeed", randomSeed);
}

}  // namespace engine
