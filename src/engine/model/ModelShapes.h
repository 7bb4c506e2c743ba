#pragma once
// The model kit's primitive shapes, built into a ModelMeshBuilder in the brush's local space,
// centred on the origin (see ModelPart for what `size` means to each).
#include "engine/model/ModelMeshBuilder.h"
#include "engine/model/ModelPart.h"

namespace engine {

void BuildModelShape(ModelMeshBuilder& builder, const ModelPart& part);

}  // namespace engine
