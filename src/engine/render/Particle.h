#pragma once
// One particle of a ParticleSystem, as the renderer draws it (a camera-facing quad).
#include "engine/base/MathTypes.h"
#include "engine/render/Color32.h"

namespace engine {

struct Particle {
    Vector3 position{0.0f};     // in the system's simulation space
    Vector3 velocity{0.0f};     // units per second, same space
    Vector3 startSize3D{1.0f};  // per axis; a billboard uses x by y
    Color32 startColor;
    float startLifetime = 1.0f;
    float remainingLifetime = 1.0f;  // the particle goes when this reaches 0

    float age() const { return startLifetime - remainingLifetime; }
};

}  // namespace engine
