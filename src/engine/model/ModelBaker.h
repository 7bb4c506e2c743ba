#pragma once
// Bakes a model file into one mesh: a submesh a material slot, vertex colours, face normals.
// The seed picks the model's colour choices, alternatives and height and build; seed 0 is the
// plain model (first choices, middle sizes), and a seed gives the same model every time.
// With a `joint`, only the parts that move with that joint, still in the whole model's frame, so
// the pieces of a rigged person bake apart with the same seeded looks and fit back together.
#include <cstdint>
#include <string_view>

#include "engine/model/ModelFile.h"
#include "engine/model/ModelShapes.h"
#include "engine/render/Mesh.h"

namespace engine {

// `detail` only changes how finely round shapes are cut: both bakes of a model have the same
// submeshes, colours and size.
Mesh BakeModel(const ModelFile& model, uint32_t seed, std::string_view joint = {},
               ModelDetail detail = ModelDetail::Full);

}  // namespace engine
