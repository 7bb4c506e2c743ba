/*
 * Drains OpenGL's pending errors into the log in debug builds; with NDEBUG defined, the check
 * makes no GL call and returns true.
 */
#include "engine/gl/GlApi.h"

#include "engine/base/Log.h"

namespace engine::gl {

#ifndef NDEBUG
namespace {

const char* ErrorName(GLenum e) {
    switch (e) {
        case GL_INVALID_ENUM:
            return "invalid enum";
        case GL_INVALID_VALUE:
            return "invalid value";
        case GL_INVALID_OPERATION:
            return "invalid operation";
        case GL_INVALID_FRAMEBUFFER_OPERATION:
            return "invalid framebuffer operation";
        case GL_OUT_OF_MEMORY:
            return "out of memory";
        default:
            return "unknown error";
    }
}

}  // namespace
#endif

bool CheckErrors([[maybe_unused]] const char* what) {
#ifdef NDEBUG
    return true;
#else
    bool ok = true;
    // glGetError hands back one pending error at a time, so the loop runs until GL_NO_ERROR. The
    // cap of eight ends it even if errors keep coming.
    for (int i = 0; i < 8; ++i) {
        const GLenum e = glGetError();
        if (e == GL_NO_ERROR) break;
        Log::Error("OpenGL {0} (0x{1:04x}) in {2}", ErrorName(e), e, what);
        ok = false;
    }
    return ok;
#endif
}

}  // namespace engine::gl
