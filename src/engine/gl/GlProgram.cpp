#include "engine/gl/GlProgram.h"

#include <string>

#include "engine/base/Log.h"

namespace engine {

namespace {

std::string FirstLine(std::string text) {
    const size_t end = text.find('\n');
    if (end != std::string::npos) text.resize(end);
    return text;
}

GLuint Compile(std::string_view name, GLenum stage, const char* source) {
    GLuint s = glCreateShader(stage);
    const char* parts[] = {gl::kShaderHeader, source};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Error("Shader {0} ({1}) does not compile: {2}", name,
                   stage == GL_VERTEX_SHADER ? "vertex" : "fragment", FirstLine(log));
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GlProgram::GlProgram(std::string_view name, const char* vertexSource, const char* fragmentSource) {
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    if (vs && fs) {
        id_ = glCreateProgram();
        glAttachShader(id_, vs);
        glAttachShader(id_, fs);
        glLinkProgram(id_);
        GLint ok = 0;
        glGetProgramiv(id_, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[1024] = {};
            glGetProgramInfoLog(id_, sizeof log, nullptr, log);
            Log::Error("Shader {0} does not link: {1}", name, FirstLine(log));
            glDeleteProgram(id_);
            id_ = 0;
        }
    }
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
}

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

GlProgram& GlProgram::operator=(GlProgram&& o) noexcept {
    if (this != &o) {
        if (id_) glDeleteProgram(id_);
        id_ = o.id_;
        o.id_ = 0;
    }
    return *this;
}

}  // namespace engine
