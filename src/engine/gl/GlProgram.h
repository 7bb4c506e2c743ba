#pragma once
// A linked OpenGL shader program. Compile or link failures log one error line with the driver's
// first message and leave the program empty (it then draws nothing).
#include <string_view>

#include "engine/gl/GlApi.h"

namespace engine {

class GlProgram {
  public:
    GlProgram() = default;
    GlProgram(std::string_view name, const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(GlProgram&& o) noexcept : id_(o.id_) { o.id_ = 0; }
    GlProgram& operator=(GlProgram&& o) noexcept;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool valid() const { return id_ != 0; }
    GLuint id() const { return id_; }
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }
    void Use() const { glUseProgram(id_); }

  private:
    GLuint id_ = 0;
};

}  // namespace engine
