#pragma once
// A linked OpenGL shader program. Sources are written without a version line (see GlApi.h).
// Compile or link failures log one error line with the driver's first message and leave the
// program empty (it then draws nothing). Uniform locations are read once, when it links.
#include <string>
#include <string_view>
#include <vector>

#include "engine/gl/GlApi.h"

namespace engine {

class GlProgram {
  public:
    GlProgram() = default;
    // `defines`: lines put after the version line, to pick a variant ("#define CUTOUT\n").
    GlProgram(std::string_view name, const char* vertexSource, const char* fragmentSource,
              const char* defines = "");
    ~GlProgram();
    GlProgram(GlProgram&& o) noexcept;
    GlProgram& operator=(GlProgram&& o) noexcept;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool valid() const { return id_ != 0; }
    GLuint id() const { return id_; }
    // The location of an active uniform (an array by its bare name); -1, which GL ignores, for
    // one the driver optimised away.
    GLint Uniform(std::string_view name) const;
    void Use() const { glUseProgram(id_); }

  private:
    struct Location {
        std::string name;
        GLint location;
    };
    void ReadUniforms();

    GLuint id_ = 0;
    std::vector<Location> uniforms_;
};

}  // namespace engine
