#pragma once
// A gun's beam: a line, a row of short stretched particles, or both, from a start point to an end
// point that may follow moving objects, with an impact effect at the end and a flash at the
// start. A shot shows for lazerTime seconds; firing again while it shows re-aims it and starts
// its time again. Once the particle buffer has grown to a beam's length, a shot allocates nothing.
#include <vector>

#include "engine/base/MathTypes.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MaterialRef.h"
#include "engine/render/Particle.h"
#include "engine/render/ParticleSystem.h"

namespace game {

class LazerScript : public engine::Behaviour {
    ENGINE_COMPONENT(LazerScript)
  public:
    // Parameters of the beam shaders.
    static constexpr std::string_view kScale = "_Scale";
    static constexpr std::string_view kStartPoint = "_StartPoint";
    static constexpr std::string_view kEndPoint = "_EndPoint";
    static constexpr std::string_view kDistance = "_Distance";
    static constexpr std::string_view kMainTex = "_MainTex";
    static constexpr std::string_view kNoise = "_Noise";

    // All beams.
    engine::Ref<engine::GameObject> hitEffect;
    float hitOffset = 0.0f;                                  // beyond the end point
    std::vector<engine::Ref<engine::ParticleSystem>> hitPS;  // found at start
    engine::Ref<engine::GameObject> flashEffect;
    float flashOffset = 0.0f;                                  // behind the start point
    std::vector<engine::Ref<engine::ParticleSystem>> flashPS;  // found at start
    float lazerScale = 1.0f;  // line width multiplier and particle spacing unit
    engine::Vector3 lazerStartPos{0.0f};
    engine::Vector3 lazerEndPos{0.0f};
    engine::Ref<engine::GameObject> lazerStartGO;
    engine::Vector3 lazerStartOffset{0.0f};
    engine::Ref<engine::GameObject> lazerEndGO;  // none for a fixed end
    engine::Vector3 lazerEndOffset{0.0f};
    float lazerTime = 1.0f;
    float firingTime = 0.0f;
    bool updateNeeded = false;
    // Line beam.
    float mainTextureLength = 1.0f;               // repeats per world unit
    float noiseTextureLength = 1.0f;              // repeats per world unit
    engine::Ref<engine::LineRenderer> lazerLine;  // found at start
    engine::Vector4 length{1.0f};                 // texture scales: x, y main; z, w noise
    // Particle beam.
    engine::Color lazerColor{1.0f};
    engine::Ref<engine::ParticleSystem> lazerPS;  // found at start
    engine::MaterialRef lazerMat;                 // lazerPS's own material, found at start
    int particleCount = 0;
    std::vector<engine::Particle> particles;
    std::vector<engine::Vector3> particlesPositions;

    bool firing() const { return firing_; }

    void FireLazer(engine::GameObject* startGO, engine::Vector3 startOffset, engine::GameObject* endGO,
                   engine::Vector3 endOffset);
    void FireLazer(engine::GameObject* startGO, engine::Vector3 startOffset, engine::Vector3 endPoint);

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void Start() override;

  private:
    engine::Routine FiringCR();
    void UpdateLazer();
    // Re-reads the followed objects; true when a point moved (or an update already waits).
    bool CheckEndPoints();
    void SetEffectsPlaying(bool play);

    bool firing_ = false;
};

}  // namespace game
