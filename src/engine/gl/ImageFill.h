#pragma once
// The filled part of an image as triangles in the unit square (0, 0 bottom left .. 1, 1 top right),
// three points a triangle. Radial fills sweep from their origin, clockwise or not; the sweep of a
// partial fill is cut exactly at the square's edges.
#include <vector>

#include "engine/base/MathTypes.h"
#include "engine/ui/Image.h"

namespace engine {

void AppendFillTriangles(FillMethod method, int origin, bool clockwise, float amount,
                         std::vector<Vector2>& out);

}  // namespace engine
