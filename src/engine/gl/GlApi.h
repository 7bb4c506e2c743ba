#pragma once
// The one place that picks the OpenGL loader: epoxy on the desktop, the browser's WebGL 2
// (OpenGL ES 3.0) under emscripten. Renderer code includes GL only through this header and keeps
// to calls OpenGL ES 3.0 also has, so both builds draw the same way.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace engine::gl {

// The shading-language header each program starts with. Sources are written in the common subset
// of GLSL 3.30 and GLSL ES 3.00, without a version line.
#ifdef __EMSCRIPTEN__
inline constexpr const char* kShaderHeader =
    "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
inline constexpr const char* kShaderHeader = "#version 330 core\n";
#endif

// In debug builds: logs one error line for every pending GL error, naming the pass `what` that
// raised it; false when there was one. Release builds skip the check (it stalls the pipeline).
bool CheckErrors(const char* what);

}  // namespace engine::gl
