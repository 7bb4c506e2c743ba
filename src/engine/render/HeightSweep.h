#pragma once
// A material that changes look up a band of world heights: below the sweep line it shows its own
// colour, above it a dark, greyed "before" look, with a bright seam on the line. Three material
// floats drive it, named by the game at start-up: the band's lower and upper world height and a
// progress. Progress 0 or less shows all of the surface before, 1 or more all of it after; in
// between the line rises from the lower height to the upper one. The defaults name no floats,
// so no material sweeps.
#include <string>

namespace engine {

class Material;

struct HeightSweep {
    static constexpr float kNone = 1e30f;  // a line above everything: nothing shows before

    std::string lowProperty, topProperty, progressProperty;

    // The world height of the material's sweep line; kNone when it has no sweep.
    float LineOf(const Material& material) const;

    // The names in use.
    static HeightSweep& current();
};

}  // namespace engine
