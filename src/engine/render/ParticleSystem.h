#pragma once
// Particles as data: emission over time and in bursts from a cone along the transform's +Z,
// then straight-line motion with optional gravity, until each particle's lifetime runs out.
// The renderer draws each particle as a quad facing the camera.
//
// The system simulates in LateUpdate with the frame time. Its particle buffer holds
// maxParticles and is made on the first emission; from then on a frame allocates nothing.
// Emission directions come from the system's own generator, so effects never disturb the
// game's seeded random sequence.
//
// Play, Stop and Clear act on the particle systems of child objects too unless told not to.
// Playing ends when Stop is called, or for a system that does not loop once its duration has
// passed and its last particle is gone. Deactivating the object stops and clears it.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/base/EnumInfo.h"
#include "engine/render/Particle.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class ParticleSystemSimulationSpace { Local = 0, World = 1 };
enum class ParticleSystemRenderMode {
    Billboard = 0,
    Stretch = 1,
    HorizontalBillboard = 2,
    VerticalBillboard = 3
};
enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };

template <>
struct EnumInfo<ParticleSystemSimulationSpace> {
    static constexpr std::pair<std::string_view, int> entries[] = {{"Local", 0}, {"World", 1}};
};
template <>
struct EnumInfo<ParticleSystemRenderMode> {
    static constexpr std::pair<std::string_view, int> entries[] = {
        {"Billboard", 0}, {"Stretch", 1}, {"HorizontalBillboard", 2}, {"VerticalBillboard", 3}};
};

// `count` particles at once, `time` seconds into each cycle.
struct ParticleBurst {
    float time = 0.0f;
    int count = 30;
    void VisitFields(FieldVisitor& v);
};

class ParticleSystem final : public Renderer {
    ENGINE_COMPONENT(ParticleSystem)
  public:
    ParticleSystem();

    // Main
    float duration = 5.0f;  // seconds of one cycle
    bool loop = true;
    bool playOnAwake = true;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Color startColor{1.0f};
    float gravityModifier = 0.0f;  // times 9.81 units per second squared, downwards in the world
    int maxParticles = 1000;       // read when the buffer is made
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    // Emission
    bool emissionEnabled = true;
    float rateOverTime = 10.0f;  // particles per second
    std::vector<ParticleBurst> bursts;
    // Shape: a cone along +Z, from a disc of this radius
    float shapeAngle = 25.0f;  // degrees off the axis
    float shapeRadius = 1.0f;
    // Drawing
    ParticleSystemRenderMode renderMode = ParticleSystemRenderMode::Billboard;
    int randomSeed = 0;  // non-zero: every Play repeats the same emission

    // Starts a cycle; a system that is playing goes on as it is.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    // Removes every particle; playing goes on.
    void Clear(bool withChildren = true);
    // Emits `count` particles at once, playing or not (up to maxParticles alive).
    void Emit(int count);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    // Seconds into the current cycle.
    float time() const;

    DrawKind drawKind() const override { return DrawKind::Particles; }

    int particleCount() const { return static_cast<int>(particles_.size()); }
    std::span<const Particle> particles() const { return particles_; }
    // Replaces the particles (past maxParticles they are cut).
    void SetParticles(std::span<const Particle> particles);
    // Where a particle of this system is in the world.
    Vector3 WorldPosition(const Particle& p) const;

    void VisitFields(FieldVisitor& v) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    template <typename Fn>
    void ForEachChild(const Transform& t, Fn&& fn);
    void Simulate(float dt);
    void EmitBursts(double from, double to);
    size_t Capacity() const;  // maxParticles, never below 0
    void MakeBuffer();
    Particle MakeParticle();
    float NextRandom();

    std::vector<Particle> particles_;
    double time_ = 0.0;       // since Play
    double emitCarry_ = 0.0;  // the part of a particle owed by the rate
    bool playing_ = false;
    bool emitting_ = false;
    uint32_t random_;
};

}  // namespace engine
