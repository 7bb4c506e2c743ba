#pragma once
// The game's one seeded random generator (Mersenne Twister, mapped to ranges by our own code, so a seed
// gives the same numbers with every standard library). Static state, main thread only.
#include <cstdint>

#include "engine/base/MathTypes.h"

namespace engine {

class Random {
  public:
    // Restarts the sequence; before the first call the generator runs from its standard default seed.
    static void InitState(uint32_t seed);

    // Uniform in [0, 1], both ends included.
    static float value();
    // Uniform in [min, max], both ends included (either order).
    static float Range(float min, float max);
    // Uniform in [min, max); min when max <= min.
    static int Range(int min, int max);

    static Vector3 insideUnitSphere();  // a point in the ball of radius 1
    static Vector3 onUnitSphere();      // a unit direction
    static Vector2 insideUnitCircle();  // a point in the disc of radius 1
};

}  // namespace engine
