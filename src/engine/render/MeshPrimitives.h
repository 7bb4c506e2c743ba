#pragma once
// Builders of the built-in primitive meshes (see Mesh.h for their sizes).
#include <memory>

#include "engine/render/Mesh.h"

namespace engine::detail {

std::shared_ptr<Mesh> BuildPrimitive(PrimitiveType type);

}  // namespace engine::detail
