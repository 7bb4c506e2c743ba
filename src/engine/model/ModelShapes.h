#pragma once
// The model kit's primitive shapes, built into a ModelMeshBuilder in the brush's local space,
// centred on the origin (see ModelPart for what `size` means to each).
#include "engine/model/ModelMeshBuilder.h"
#include "engine/model/ModelPart.h"

namespace engine {

// How finely round shapes are cut. Full: as authored, except that a small part gets only as many
// sides as its size shows (a hand or an eye needs no twelve). Low: the coarser bake drawn far
// from the camera and into the shadow map.
enum class ModelDetail { Full, Low };

// How one part is cut: the sides around of a round shape, the rounding of a box's edges.
struct ShapeCut {
    int sides = 12;
    float bevel = 0.0f;
};
// The cut of a part placed by `toModel` (its frame in the baked model, metres): never finer than
// authored; fewer sides the smaller the part is across; at low detail, small roundings left off.
ShapeCut CutOf(const ModelPart& part, const Matrix4x4& toModel, ModelDetail detail);

void BuildModelShape(ModelMeshBuilder& builder, const ModelPart& part, const ShapeCut& cut);

}  // namespace engine
