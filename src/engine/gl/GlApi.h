#pragma once
// The one place that picks the OpenGL loader: epoxy on the desktop. Renderer code includes GL
// only through this header and keeps to calls OpenGL ES 3.0 also has, so a WebGL 2 build can
// swap the loader here and draw the same way.
#include <epoxy/gl.h>

namespace engine::gl {

// The shading-language header each program starts with: GLSL 3.30 core on the desktop. Sources
// are written in the common subset of GLSL 3.30 and GLSL ES 3.00, without a version line.
inline constexpr const char* kShaderHeader = "#version 330 core\n";

// In debug builds: logs one error line for every pending GL error, naming the pass `what` that
// raised it; false when there was one. Release builds skip the check (it stalls the pipeline).
bool CheckErrors(const char* what);

}  // namespace engine::gl
