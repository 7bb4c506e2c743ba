/*
 * Builds a program from a vertex and a fragment source and owns the GL object that results. The
 * constructor compiles both stages, links them if both succeeded, then stores the uniform
 * locations that Uniform later searches by name. A failure at any step leaves id_ at 0, and the
 * destructor and the moves read that 0 as nothing to delete.
 */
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

GLuint Compile(std::string_view name, GLenum stage, const char* defines, const char* source) {
    GLuint s = glCreateShader(stage);
    // GL joins the three strings in this order. The version line has to lead, and the defines must
    // come before the source that tests them.
    const char* parts[] = {gl::kShaderHeader, defines, source};
    glShaderSource(s, 3, parts, nullptr);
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

GlProgram::GlProgram(std::string_view name, const char* vertexSource, const char* fragmentSource,
                     const char* defines) {
    GLuint vs = Compile(name, GL_VERTEX_SHADER, defines, vertexSource);
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, defines, fragmentSource);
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
    // An attached shader lives on until its program is deleted, so this is right after a
    // successful link too. When one stage failed to compile, it frees the other.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    if (id_) ReadUniforms();
}

void GlProgram::ReadUniforms() {
    GLint count = 0;
    glGetProgramiv(id_, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char name[256] = {};
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(id_, static_cast<GLuint>(i), sizeof name, &length, &size, &type, name);
        std::string bare(name, static_cast<size_t>(length));
        // GL lists an array as "weights[0]"; it is stored as "weights", while the location is
        // asked for by the full listed name.
        if (bare.ends_with("[0]")) bare.resize(bare.size() - 3);
        uniforms_.push_back({bare, glGetUniformLocation(id_, name)});
    }
}

GLint GlProgram::Uniform(std::string_view name) const {
    for (const Location& u : uniforms_)
        if (u.name == name) return u.location;
    return -1;
}

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

GlProgram::GlProgram(GlProgram&& o) noexcept : id_(o.id_), uniforms_(std::move(o.uniforms_)) {
    // Without this, both objects would delete the same program.
    o.id_ = 0;
}

GlProgram& GlProgram::operator=(GlProgram&& o) noexcept {
    if (this != &o) {
        if (id_) glDeleteProgram(id_);
        id_ = o.id_;
        uniforms_ = std::move(o.uniforms_);
        o.id_ = 0;
    }
    return *this;
}

}  // namespace engine
