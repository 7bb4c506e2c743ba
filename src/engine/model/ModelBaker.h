#pragma once
// Bakes a model file into one mesh: a submesh a material slot, vertex colours, face normals.
// The seed picks the model's colour choices, alternatives and height and build; seed 0 is the
// plain model (first choices, middle sizes), and a seed gives the same model every time.
#include <cstdint>

#include "engine/model/ModelFile.h"
#include "engine/render/Mesh.h"

namespace engine {

Mesh BakeModel(const ModelFile& model, uint32_t seed);

}  // namespace engine
