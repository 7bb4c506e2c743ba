#include "engine/gl/ShaderWarmUp.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/gl/RenderTarget.h"
#include "engine/gl/SceneFrame.h"
#include "engine/gl/SceneRenderer.h"
#include "engine/gl/TextureCache.h"

namespace engine {

namespace {

constexpr int kSize = 4;  // pixels a side: the mix of state counts, not the size

enum class Target : uint8_t { Shadow, Frame };
// What a pass draws: meshes through SceneRenderer::DrawInstances, or fills of the effect program.
enum class What : uint8_t { Opaque, Cutout, Transparent, Additive, Background, Effect, AdditiveEffect };
// The screen pass's stencil uses (SceneRenderer::DrawScreens): marking a screen's pixels, drawing
// the view inside them, drawing over the screen itself.
enum class Stencil : uint8_t { Off, Mark, Inside, OnScreen };

}  // namespace

struct ShaderWarmUp::Stage {
    Target target;
    What what;
    GLenum depthFunc;
    bool depthWrite, blend, colour;
    Stencil stencil;
};

namespace {

using Stage = ShaderWarmUp::Stage;
// The states of SceneRenderer's passes, in the order a frame first needs them: those of a
// level's first frame, then those of the view through a scanner screen (the ones with stencil).
constexpr std::array<Stage, 19> kStages{{
    {Target::Shadow, What::Opaque, GL_LESS, true, false, false, Stencil::Off},
    {Target::Shadow, What::Cutout, GL_LESS, true, false, false, Stencil::Off},
    {Target::Frame, What::Opaque, GL_LESS, true, false, true, Stencil::Off},
    {Target::Frame, What::Cutout, GL_LESS, true, false, true, Stencil::Off},
    {Target::Frame, What::Background, GL_LEQUAL, false, false, true, Stencil::Off},
    {Target::Frame, What::Effect, GL_LESS, false, true, true, Stencil::Off},
    {Target::Frame, What::AdditiveEffect, GL_LESS, false, true, true, Stencil::Off},
    {Target::Frame, What::Transparent, GL_LESS, false, true, true, Stencil::Off},
    {Target::Frame, What::Additive, GL_LESS, false, true, true, Stencil::Off},
    {Target::Frame, What::Opaque, GL_LESS, true, false, false, Stencil::Mark},
    {Target::Frame, What::Background, GL_ALWAYS, true, false, true, Stencil::Inside},
    {Target::Frame, What::Opaque, GL_LESS, true, false, true, Stencil::Inside},
    {Target::Frame, What::Cutout, GL_LESS, true, false, true, Stencil::Inside},
    {Target::Frame, What::Effect, GL_LESS, false, true, true, Stencil::Inside},
    {Target::Frame, What::AdditiveEffect, GL_LESS, false, true, true, Stencil::Inside},
    {Target::Frame, What::Transparent, GL_LESS, false, true, true, Stencil::Inside},
    {Target::Frame, What::Additive, GL_LESS, false, true, true, Stencil::Inside},
    {Target::Frame, What::Opaque, GL_ALWAYS, false, true, true, Stencil::OnScreen},
    {Target::Frame, What::Opaque, GL_ALWAYS, true, false, false, Stencil::OnScreen},
}};

constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

void SetStencil(Stencil stencil) {
    if (stencil == Stencil::Off) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    glEnable(GL_STENCIL_TEST);
    if (stencil == Stencil::Mark) {
        glStencilFunc(GL_ALWAYS, 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    } else {
        glStencilFunc(stencil == Stencil::Inside ? GL_NOTEQUAL : GL_EQUAL, stencil == Stencil::Inside ? 0 : 1,
                      0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    }
}

// Where a frame leaves GL: the state the renderers set up from (they bind their own buffers and
// set their viewports).
void LeaveAsAFrame() {
    glDisable(GL_BLEND);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilFunc(GL_ALWAYS, 0, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glCullFace(GL_BACK);
    glUseProgram(0);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace

ShaderWarmUp::ShaderWarmUp(SceneRenderer& scene, int samples) : scene_(scene) {
    // Two triangles over the whole target, one of each winding, so whichever face a pass culls
    // the other draws pixels.
    triangles_.vertices = {{-1, -1, 0}, {-1, 3, 0}, {3, -1, 0}};
    triangles_.normals.assign(3, Vector3(0, 0, -1));
    triangles_.uv = {{0, 0}, {0, 2}, {2, 0}};
    triangles_.indices = {0, 1, 2, 0, 2, 1};
    triangles_.RecalculateBounds();

    MakeSceneFramebuffer(fbo_, color_, depthStencil_, kSize, kSize, samples);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    // Content images are sampled as sRGB, mipmapped and repeated (TextureCache); the white the
    // renderer binds for untextured draws is plain RGBA. Sampling each format is made once too.
    const std::array<uint8_t, 16> grey{128, 128, 128, 255, 128, 128, 128, 255,
                                       128, 128, 128, 255, 128, 128, 128, 255};
    texture_ = TextureCache::Upload(grey.data(), 2, 2, true).id;
}

ShaderWarmUp::~ShaderWarmUp() {
    // The mesh cache lets its buffers go, before another mesh takes this one's address.
    Mesh::Released().Invoke(triangles_);
    glDeleteFramebuffers(1, &fbo_);
    glDeleteRenderbuffers(1, &color_);
    glDeleteRenderbuffers(1, &depthStencil_);
    glDeleteTextures(1, &texture_);
}

bool ShaderWarmUp::done() const {
    return next_ >= kStages.size();
}

bool ShaderWarmUp::Step(bool screens) {
    while (!done() && (screens || kStages[next_].stencil == Stencil::Off)) {
        const Stage& stage = kStages[next_++];
        // Without a shadow map (the driver refused it) there is nothing to warm for it.
        if (stage.target == Target::Shadow && !scene_.shadowFbo_) continue;
        if (!scene_.valid()) break;
        Draw(stage);
        LeaveAsAFrame();
        break;
    }
    return !done();
}

void ShaderWarmUp::Upload(SceneRenderer& scene, const SceneFrame& frame) {
    for (const MeshItem& item : frame.meshes) {
        for (const Mesh* mesh = item.mesh; mesh; mesh = mesh->lowDetail.get()) scene.meshes_.Get(*mesh);
        if (!item.look->texture.empty()) scene.textures_.Get(item.look->texture);
    }
    for (const EffectItem& effect : frame.effects)
        if (!effect.look.texture.empty()) scene.textures_.Get(effect.look.texture);
    glBindVertexArray(0);
}

void ShaderWarmUp::Draw(const Stage& stage) {
    const bool shadow = stage.target == Target::Shadow;
    // The map is sampled by the frame's programs; drawing into it while bound would be a loop.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadow ? 0 : scene_.shadowMap_);
    glActiveTexture(GL_TEXTURE0);
    glBindFramebuffer(GL_FRAMEBUFFER, shadow ? scene_.shadowFbo_ : fbo_);
    glViewport(0, 0, kSize, kSize);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClear(shadow ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glFrontFace(GL_CW);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(stage.depthFunc);
    glDepthMask(stage.depthWrite ? GL_TRUE : GL_FALSE);
    const GLboolean colour = stage.colour ? GL_TRUE : GL_FALSE;
    glColorMask(colour, colour, colour, colour);
    if (stage.blend)
        glEnable(GL_BLEND);
    else
        glDisable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (shadow) {
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.5f, 2.0f);
    }
    SetStencil(stage.stencil);
    if (stage.what == What::Background || stage.what == What::Effect || stage.what == What::AdditiveEffect)
        DrawFill(stage);
    else
        DrawMeshes(stage);
}

void ShaderWarmUp::DrawMeshes(const Stage& stage) {
    using Pass = SceneRenderer::Pass;
    const bool shadow = stage.target == Target::Shadow;
    const bool cutout = stage.what == What::Cutout;
    MaterialLook look;
    look.blend = cutout                            ? BlendMode::Cutout
                 : stage.what == What::Transparent ? BlendMode::Alpha
                 : stage.what == What::Additive    ? BlendMode::Additive
                                                   : BlendMode::Opaque;
    MeshItem item;
    item.mesh = &triangles_;
    item.indexCount = static_cast<uint32_t>(triangles_.indices.size());
    item.look = &look;
    const Pass pass = shadow ? Pass::Shadow : item.transparent() ? Pass::Transparent : Pass::Opaque;

    SceneRenderer::Instance instance{};
    std::copy_n(kIdentity, 16, instance.model);
    for (int c = 0; c < 3; ++c) instance.normal[c * 4 + c] = 1.0f;
    instance.color[0] = instance.color[1] = instance.color[2] = instance.color[3] = 1.0f;
    instance.emission[3] = look.cutoff;
    instance.textureST[0] = instance.textureST[1] = 1.0f;
    instance.params[0] = 1.0f;
    instance.params[2] = cutout ? 1.0f : 0.0f;
    instance.params[3] = look.sweepLine;

    const GlProgram& program = shadow ? (cutout ? scene_.cutoutDepthProgram_ : scene_.depthProgram_)
                                      : (cutout ? scene_.cutoutProgram_ : scene_.meshProgram_);
    for (const GlProgram* p :
         {&scene_.meshProgram_, &scene_.cutoutProgram_, &scene_.depthProgram_, &scene_.cutoutDepthProgram_}) {
        p->Use();
        glUniformMatrix4fv(p->Uniform("uViewProj"), 1, GL_FALSE, kIdentity);
        glUniform2f(p->Uniform("uViewport"), static_cast<float>(kSize), static_cast<float>(kSize));
    }

    // Through the renderer's own call: its programs, vertex layout, culling and blending. One
    // side and both sides; in the frame, the outline pass (front faces culled) too.
    RenderStats stats;
    const auto draw = [&](Pass p, bool twoSided) {
        look.twoSided = twoSided;
        scene_.runItems_.assign(1, SceneRenderer::Drawn{&item, &triangles_, 0, item.indexCount, 0.0f});
        scene_.instances_.assign(1, instance);
        scene_.DrawInstances(p, stats);
    };
    draw(pass, false);
    draw(pass, true);
    if (pass == Pass::Opaque) draw(Pass::Outline, false);

    // Again with an image bound, where the pass samples one: the vertex array keeps the
    // instance layout the call set.
    if (shadow && !cutout) return;
    program.Use();
    glBindVertexArray(scene_.meshes_.Get(triangles_).vao);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(item.indexCount), GL_UNSIGNED_INT, nullptr, 1);
    glBindVertexArray(0);
}

void ShaderWarmUp::DrawFill(const Stage& stage) {
    const bool additive = stage.what == What::AdditiveEffect;
    const EffectVertex a{{-1, -1, 0}, Color(1.0f), {0, 0, 0}}, b{{-1, 3, 0}, Color(1.0f), {0, 2, 0}},
        c{{3, -1, 0}, Color(1.0f), {2, 0, 0}};
    const std::array<EffectVertex, 6> fill{a, b, c, a, c, b};
    glDisable(GL_CULL_FACE);
    scene_.UseEffectProgram(Matrix4x4(1.0f));
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof fill), fill.data(), GL_STREAM_DRAW);
    if (stage.blend)
        glBlendFunc(additive ? GL_ONE : GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    const GLint textured = scene_.effectProgram_.Uniform("uTextured");
    glUniform1i(scene_.effectProgram_.Uniform("uAdditive"), additive ? 1 : 0);
    // Untextured; then, for effects, with a content image and with the font of texts in the world.
    glUniform1i(textured, 0);
    glBindTexture(GL_TEXTURE_2D, scene_.textures_.white().id);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(fill.size()));
    if (stage.what != What::Background) {
        glUniform1i(textured, 1);
        for (GLuint texture : {texture_, scene_.fontTexture_}) {
            if (!texture) continue;
            glBindTexture(GL_TEXTURE_2D, texture);
            glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(fill.size()));
        }
    }
    glBindVertexArray(0);
}

}  // namespace engine
