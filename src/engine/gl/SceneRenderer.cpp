/*
 * Draws a gathered SceneFrame with OpenGL: the shadow map first, from the main camera's view and
 * one directional light, then the cameras by increasing depth. A camera goes through outlines,
 * solid meshes, background, X-ray screens, effects and blended meshes. Mesh items pass culling and
 * the choice of detail, are sorted into runs that share state, become instance records and go out
 * as instanced calls. The passes share the view kept by SetFrustum and SetCameraUniforms, so these
 * must run before anything is culled, sorted or drawn. The scratch lists are refilled by each pass
 * and hold pointers into the frame, which must stay unchanged meanwhile.
 */
#include "engine/gl/SceneRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>
#include <tuple>

#include "engine/base/MathUtil.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/gl/SceneFrame.h"
#include "engine/gl/SceneShaders.h"
#include "engine/gl/SrgbColor.h"
#include "engine/gl/TextQuads.h"
#include "engine/render/Camera.h"
#include "engine/render/Color32.h"
#include "engine/render/HeightSweep.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/XraySettings.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Lights past the eighth are left out of the shading. shadowLight_ is an index into the same list,
// so the search for it stops at the same bound.
constexpr int kMaxLights = 8;
constexpr Color kSkyTop{0.42f, 0.60f, 0.85f, 1.0f};
constexpr Color kSkyHorizon{0.80f, 0.85f, 0.90f, 1.0f};
// The samplers are told these units once, in the constructor. Code that switches to the shadow
// unit must switch back, since later texture binds expect the main one to be active.
constexpr GLint kMainTexUnit = 0, kShadowUnit = 1;
constexpr const char* kCutout = "#define CUTOUT\n";
// The shadow map holds both cascades side by side.
constexpr int kShadowMapWidth = 2 * SceneRenderer::kShadowMapSize;

// The range check comes before the shift because shifting a 32-bit value by a negative amount or
// by 32 and more is undefined. With mask 5 (bits 0 and 2), layer 2 is in and layer 1 is not.
bool InMask(uint32_t mask, int layer) {
    return layer >= 0 && layer < 32 && ((mask >> layer) & 1u);
}

// Drops the alpha: ambient, light and fog colours have no use for it.
Vector3 ToLinear(const Color& c) {
    return Vector3(SrgbToLinear(c));
}

// `linear`: the instance's colour in linear light.
void ToInstance(const MeshItem& item, const Color& linear, float outline, SceneRenderer::Instance& out) {
    std::copy_n(glm::value_ptr(item.model), 16, out.model);
    // The inverse transpose keeps normals perpendicular to their surface under uneven scale: a
    // model scaled by (2, 1, 1) scales its normals by (0.5, 1, 1).
    const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(item.model)));
    // Columns are padded to four floats, which is the 16-byte step SetInstanceAttributes reads
    // them with. Change both together.
    for (int c = 0; c < 3; ++c) {
        out.normal[c * 4 + 0] = n[c][0];
        out.normal[c * 4 + 1] = n[c][1];
        out.normal[c * 4 + 2] = n[c][2];
        out.normal[c * 4 + 3] = 0.0f;
    }
    std::copy_n(glm::value_ptr(linear), 4, out.color);
    const MaterialLook& look = *item.look;
    const bool plain = outline > 0.0f;  // an outline is one flat colour
    const Color emission = plain ? Color(0.0f) : look.linearEmission;
    out.emission[0] = emission.r;
    out.emission[1] = emission.g;
    out.emission[2] = emission.b;
    // The cutoff rides in the fourth float of the emission, as the emission itself needs three.
    out.emission[3] = look.cutoff;
    std::copy_n(glm::value_ptr(look.textureST), 4, out.textureST);
    // The four parameters are lit, outline width, cut out and sweep line. Being instance data,
    // they may differ between items of one draw call.
    out.params[0] = plain ? 0.0f : (look.lit ? 1.0f : 0.0f);
    out.params[1] = outline;
    out.params[2] = look.blend == BlendMode::Cutout ? 1.0f : 0.0f;
    out.params[3] = plain ? HeightSweep::kNone : look.sweepLine;
}

// Points the per-instance attributes of the bound vertex array at record `first` of the instance
// buffer. glVertexAttribPointer takes whichever buffer is bound to GL_ARRAY_BUFFER, so
// instanceVbo_ must be bound before the call.
void SetInstanceAttributes(size_t first) {
    using I = SceneRenderer::Instance;
    const auto at = [first](size_t offset) { return reinterpret_cast<void*>(first * sizeof(I) + offset); };
    const auto vec4 = [&](GLuint location, size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, sizeof(I), at(offset));
        // A divisor of 1 moves to the next record once an instance instead of once a vertex.
        glVertexAttribDivisor(location, 1);
    };
    // A matrix attribute takes one location a column: 4 to 7 for the model, 8 to 10 for the
    // normals. The mesh shaders must declare the same numbers.
    for (int c = 0; c < 4; ++c) vec4(4 + c, offsetof(I, model) + c * 16);
    for (int c = 0; c < 3; ++c) {
        glEnableVertexAttribArray(8 + c);
        glVertexAttribPointer(8 + c, 3, GL_FLOAT, GL_FALSE, sizeof(I), at(offsetof(I, normal) + c * 16));
        glVertexAttribDivisor(8 + c, 1);
    }
    vec4(11, offsetof(I, color));
    vec4(12, offsetof(I, emission));
    vec4(13, offsetof(I, textureST));
    vec4(14, offsetof(I, params));
}

// Items that draw with the same state and can share one instanced call.
template <typename D>
bool SameRun(const D& a, const D& b) {
    // The mesh and range compared are the ones picked for drawing, so a fine and a low cut of one
    // mesh do not mix. Colour, emission, cutoff, texture placement and lighting are not compared,
    // because they travel in the instance record.
    return a.mesh == b.mesh && a.firstIndex == b.firstIndex && a.indexCount == b.indexCount &&
           a.item->look->texture == b.item->look->texture && a.item->look->blend == b.item->look->blend &&
           a.item->look->twoSided == b.item->look->twoSided;
}

// Sorting by this key brings items that can share a call next to each other. The blend mode leads,
// in the order of its enum, so alpha-blended looks come before additive ones. The index count is
// not in the key; SameRun still splits on it.
template <typename D>
auto StateKey(const D& d) {
    const MaterialLook& look = *d.item->look;
    return std::make_tuple(look.blend, look.twoSided, d.mesh, d.firstIndex, look.texture);
}

}  // namespace

// Needs a current GL context. The effect vertex layout is recorded once in effectVao_ together
// with effectVbo_, so later uploads only replace the buffer's contents. The shadow map and its
// framebuffer are made here too, at a fixed size.
SceneRenderer::SceneRenderer()
    : meshProgram_("mesh", shaders::kMeshVertex, shaders::kMeshFragment),
      cutoutProgram_("cut-out mesh", shaders::kMeshVertex, shaders::kMeshFragment, kCutout),
      depthProgram_("shadow caster", shaders::kDepthVertex, shaders::kDepthFragment),
      cutoutDepthProgram_("cut-out shadow caster", shaders::kDepthVertex, shaders::kDepthFragment, kCutout),
      effectProgram_("effect", shaders::kEffectVertex, shaders::kEffectFragment) {
    // The instance buffer gets no layout here: its attributes are set again for each run, in the
    // vertex array of the mesh being drawn.
    glGenBuffers(1, &instanceVbo_);
    glGenVertexArrays(1, &effectVao_);
    glGenBuffers(1, &effectVbo_);
    glBindVertexArray(effectVao_);
    glBindBuffer(GL_ARRAY_BUFFER, effectVbo_);
    const GLsizei stride = sizeof(EffectVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(EffectVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(EffectVertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(EffectVertex, uvw)));
    glBindVertexArray(0);

    // The shadow map: depth only, compared in the shader with linear filtering (2 x 2 per tap).
    glGenTextures(1, &shadowMap_);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapWidth, kShadowMapSize, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With this mode a lookup returns the result of comparing against a reference depth, not the
    // stored depth, and linear filtering then blends those results.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
    const GLenum none = GL_NONE;
    // The framebuffer has no colour attachment, and some GL versions call it incomplete unless
    // drawing to and reading from colour are turned off.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    // Without a complete framebuffer the handle becomes 0, which makes DrawShadowMap return early,
    // and the scene is drawn unshadowed. The texture is kept, as SetCameraUniforms binds it either
    // way.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        glDeleteFramebuffers(1, &shadowFbo_);
        shadowFbo_ = 0;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    // Sampler units are stored in the program object, so setting them once lasts for the program's
    // life.
    for (const GlProgram* p : {&meshProgram_, &cutoutProgram_, &depthProgram_, &cutoutDepthProgram_}) {
        if (!p->valid()) continue;
        p->Use();
        glUniform1i(p->Uniform("uMainTex"), kMainTexUnit);
        glUniform1i(p->Uniform("uShadowMap"), kShadowUnit);
    }
    if (effectProgram_.valid()) {
        effectProgram_.Use();
        glUniform1i(effectProgram_.Uniform("uTex"), kMainTexUnit);
    }
    glUseProgram(0);
    gl::CheckErrors("setting up the scene renderer");
}

// The context that made these objects, or one sharing with it, must be current here.
SceneRenderer::~SceneRenderer() {
    glDeleteBuffers(1, &instanceVbo_);
    glDeleteBuffers(1, &effectVbo_);
    glDeleteVertexArrays(1, &effectVao_);
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    glDeleteTextures(1, &shadowMap_);
}

// Draws the frame into the framebuffer bound by the caller. When the renderer is not valid the
// target is still cleared to black, so no stale picture is left on it.
void SceneRenderer::Render(const SceneFrame& frame, int width, int height, RenderStats& stats, float scale) {
    viewport_ = {static_cast<float>(width), static_cast<float>(height)};
    // A scale of zero or less counts as 1, because SetCameraUniforms divides by it.
    pixelScale_ = scale > 0.0f ? scale : 1.0f;
    if (valid()) DrawShadowMap(frame, stats);
    // Comes after the shadow pass, which puts the framebuffer back but leaves its own viewport
    // set.
    glViewport(0, 0, width, height);
    // glClear obeys the scissor and the write masks, so whatever earlier drawing left in them is
    // reset before clearing.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClearDepthf(1.0f);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glFrontFace(GL_CW);  // engine meshes wind clockwise seen from the front
    if (!valid()) return;

    // Increasing depth; equal depths keep the order they were enabled in. Few cameras: insertion sort.
    cameras_.clear();
    for (const Camera* c : Camera::allCameras()) {
        // Moving up only past strictly greater depths keeps equal ones in order: depths 0, 1, 0
        // become the first 0, the second 0, then 1.
        cameras_.push_back(c);
        for (size_t i = cameras_.size() - 1; i > 0 && cameras_[i - 1]->depth > cameras_[i]->depth; --i)
            std::swap(cameras_[i - 1], cameras_[i]);
    }
    for (const Camera* c : cameras_) DrawCamera(*c, frame, stats);
    glBindVertexArray(0);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    stats.textureBytes = textures_.memoryBytes();
}

// Sets the view that Visible tests against. The shadow pass calls it for the light's view as well,
// so the planes hold the camera's view again only after SetCameraUniforms.
void SceneRenderer::SetFrustum(const Matrix4x4& viewProj) {
    viewProj_ = viewProj;
    // Frustum planes from the rows of the matrix; a point is inside when every dot is >= 0.
    const glm::mat4 t = glm::transpose(viewProj_);
    // A point is in view when -w <= x <= w, and likewise for y and z. That gives a pair of planes
    // an axis, w + x >= 0 and w - x >= 0. The order is left, right, bottom, top, near, far;
    // DrawShadowMap relies on the far plane being number 5.
    for (int i = 0; i < 3; ++i) {
        planes_[2 * i] = t[3] + t[i];
        planes_[2 * i + 1] = t[3] - t[i];
    }
    // Dividing by the normal's length turns the dot product into a distance in world units, which
    // can be compared with a bounding radius.
    for (Vector4& p : planes_) p /= glm::length(Vector3(p));
}

// Builds the light's projection for one cascade: finds the corners of the view cut off at `reach`,
// wraps them in a sphere and fits an orthographic box round it. Fills the caster matrix, the
// lookup matrix and the texel size of that cascade.
void SceneRenderer::FitCascade(const Camera& view, const Vector3& lightDir, float reach, int cascade) {
    // A sphere around the view from its near plane to `reach`, so the map keeps its size as the
    // view turns.
    const Matrix4x4 toWorld = glm::inverse(view.projectionMatrix() * view.worldToCameraMatrix());
    // How far along the edges from near to far plane the slice ends. With near 1, far 101 and
    // reach 51 it is 50 / 100 = 0.5. The clamp covers a reach that falls short of the near plane.
    const float t = std::clamp(
        (std::min(view.farClipPlane, reach) - view.nearClipPlane) / (view.farClipPlane - view.nearClipPlane),
        0.0f, 1.0f);
    Vector3 corners[8];
    Vector3 center(0.0f);
    for (int k = 0; k < 4; ++k) {
        const float x = k & 1 ? 1.0f : -1.0f, y = k & 2 ? 1.0f : -1.0f;
        // Unprojects the same screen corner at the near (-1) and far (+1) depth. The division by w
        // must come before the two are interpolated.
        const Vector4 n = toWorld * Vector4(x, y, -1.0f, 1.0f), f = toWorld * Vector4(x, y, 1.0f, 1.0f);
        corners[k] = Vector3(n) / n.w;
        corners[k + 4] = corners[k] + (Vector3(f) / f.w - corners[k]) * t;
        center += corners[k] + corners[k + 4];
    }
    center /= 8.0f;
    float radius = 0.0f;
    for (const Vector3& c : corners) radius = std::max(radius, glm::length(c - center));
    // The lower bound keeps the box and the texel size from shrinking to nothing for a tiny view.
    radius = std::max(radius, 1.0f);

    // Snapped to the map's texels, so edges do not shimmer as the view moves.
    const Vector3 up = std::abs(lightDir.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
    // The light's view sits at the world origin, not at the camera. The texel grid therefore stays
    // fixed in the world for a given light direction, which the snapping below depends on.
    const Matrix4x4 lightView = glm::lookAtLH(Vector3(0.0f), lightDir, up);
    Vector3 c = Vector3(lightView * Vector4(center, 1.0f));
    // The world size of one texel. If it were 0.5, a centre at x 3.7 would snap to floor(7.4) *
    // 0.5 = 3.5, so the box moves in whole texels.
    const float texel = 2.0f * radius / kShadowMapSize;
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    constexpr float kCasterMargin = 30.0f;  // casters behind the view still throw their shadow in
    const Matrix4x4 lightProj = glm::orthoLH_NO(c.x - radius, c.x + radius, c.y - radius, c.y + radius,
                                                c.z - radius - kCasterMargin, c.z + radius);
    casterViewProj_[cascade] = lightProj * lightView;
    // Maps the light's clip range [-1, 1] to [0, 1] for lookups: -0.5 becomes 0.25. Which half of
    // the map a cascade lies in is not part of this matrix.
    const Matrix4x4 bias =
        glm::translate(Matrix4x4(1.0f), Vector3(0.5f)) * glm::scale(Matrix4x4(1.0f), Vector3(0.5f));
    shadowMatrix_[cascade] = bias * casterViewProj_[cascade];
    shadowTexelWorld_[cascade] = texel;
}

// Picks the light, fits both cascades to the main camera's view and draws their casters. The other
// cameras sample the same map. It overwrites the view state, so it has to run before the camera
// passes.
void SceneRenderer::DrawShadowMap(const SceneFrame& frame, RenderStats& stats) {
    // Reset first, so that each early return below leaves the frame without shadows instead of
    // with last frame's light.
    shadowLight_ = -1;
    const Camera* view = Camera::main();
    if (!view || !shadowFbo_ || !shadows_) return;
    // The first directional light that shines wins; lights of zero intensity are passed over.
    for (size_t i = 0; i < frame.lights.size() && i < kMaxLights; ++i)
        if (frame.lights[i]->type == LightType::Directional && frame.lights[i]->intensity > 0.0f) {
            shadowLight_ = static_cast<int>(i);
            break;
        }
    if (shadowLight_ < 0) return;

    const Vector3 dir = frame.lights[static_cast<size_t>(shadowLight_)]->transform().forward();
    FitCascade(*view, dir, kNearShadowDistance, 0);
    FitCascade(*view, dir, kShadowDistance, 1);
    // The view's planes. The near cascade serves only points within its reach (the shader picks
    // it by distance), so its far plane moves there; the far cascade serves whatever its map
    // covers, so its casters are judged against the whole view.
    SetFrustum(view->projectionMatrix() * view->worldToCameraMatrix());
    // Copied now because SetFrustum replaces planes_ with the light's view in the loop below.
    std::copy_n(planes_, 6, receiverPlanes_);
    const Vector4 viewFar = planes_[5];
    const Vector3 eye = view->transform().position(), ahead = view->transform().forward();
    lightDir_ = dir;

    // The map is still bound for sampling from the last frame; drawing into it while bound is a
    // feedback loop, which WebGL refuses draw by draw.
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0 + kMainTexUnit);
    // The caller may be drawing into a framebuffer of its own, so the current one is remembered
    // and put back at the end.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glClearDepthf(1.0f);
    glViewport(0, 0, kShadowMapWidth, kShadowMapSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths slightly away from the light, more on slopes, so that lit surfaces
    // do not shadow themselves.
    glPolygonOffset(1.5f, 2.0f);
    const uint32_t mask = XraySettings::current().NormalView(static_cast<uint32_t>(view->cullingMask));
    cullByReceivers_ = true;
    for (int k = 0; k < 2; ++k) {
        // The near cascade's far plane gives d - dot(ahead, p - eye), where d is its reach or the
        // camera's far plane if that is closer. With d = 30, a point 10 ahead gives 20 and counts
        // as inside; one 40 ahead gives -10.
        if (k == 0)
            receiverPlanes_[5] =
                Vector4(-ahead, glm::dot(ahead, eye) + std::min(view->farClipPlane, kNearShadowDistance));
        else
            receiverPlanes_[5] = viewFar;
        // The viewport selects the cascade's half of the map. Clipping to the light's box keeps
        // triangles from spilling into the other half.
        glViewport(k * kShadowMapSize, 0, kShadowMapSize, kShadowMapSize);
        SetFrustum(casterViewProj_[k]);
        for (const GlProgram* p : {&depthProgram_, &cutoutDepthProgram_}) {
            p->Use();
            glUniformMatrix4fv(p->Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(casterViewProj_[k]));
        }
        DrawMeshes(frame, mask, Pass::Shadow, stats);
    }
    // Must be off again before the cameras draw, or Visible would go on using the shadow test for
    // them.
    cullByReceivers_ = false;
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    gl::CheckErrors("the shadow map pass");
}

// Makes `camera` the current view: stores its matrix, planes, eye and projection factors for
// culling and level of detail, and uploads view, lighting, fog and shadow values to both mesh
// programs. `shadows` false draws without shadows, as the view inside screens needs.
void SceneRenderer::SetCameraUniforms(const Camera& camera, const SceneFrame& frame, bool shadows) {
    const Matrix4x4 projection = camera.projectionMatrix();
    // The size in NDC of one unit at w = 1, without the sign in case an axis is flipped. A
    // vertical field of view of 60 degrees gives y = 1 / tan(30) = 1.73.
    projScale_ = {std::abs(projection[0][0]), std::abs(projection[1][1])};
    // A perspective matrix takes clip w from the view depth through this element; an orthographic
    // one has 0 there.
    perspective_ = projection[2][3] != 0.0f;
    SetFrustum(projection * camera.worldToCameraMatrix());
    eye_ = camera.transform().position();
    const RenderSettings& rs = RenderSettings::current();
    const float k = rs.ambientIntensity;
    // Flat ambient uses the sky colour for all three directions, so the shader needs no separate
    // case.
    const bool flat = rs.ambientMode == AmbientMode::Flat;
    const Vector3 sky = ToLinear(rs.ambientSkyColor) * k;
    const Vector3 equator = ToLinear(flat ? rs.ambientSkyColor : rs.ambientEquatorColor) * k;
    const Vector3 ground = ToLinear(flat ? rs.ambientSkyColor : rs.ambientGroundColor) * k;

    Vector4 pos[kMaxLights], dir[kMaxLights], color[kMaxLights];
    int count = 0;
    // Taken from the front of the list without skipping, so that a light's index here equals the
    // one DrawShadowMap stored.
    for (const Light* l : frame.lights) {
        if (count == kMaxLights) break;
        const Transform& t = l->transform();
        const Vector3 p = t.position(), f = t.forward();
        const float type = l->type == LightType::Spot          ? 0.0f
                           : l->type == LightType::Directional ? 1.0f
                                                               : 2.0f;
        pos[count] = {p, type};
        // The cosine of the half angle, the form a spot test compares with a dot product: a 60
        // degree spot stores cos(30) = 0.87.
        dir[count] = {f, std::cos(0.5f * l->spotAngle * kDeg2Rad)};
        color[count] = {ToLinear(l->color) * l->intensity, l->range};
        ++count;
    }
    const Vector3 fog = ToLinear(rs.fogColor);
    // An index of -1 tells the shader that no light has a shadow.
    const bool shadowed = shadows && shadowLight_ >= 0;
    // Two texels of the filter's reach inside a cascade's edge before the far one takes over.
    const Vector4 shadowParams(1.0f / kShadowMapWidth, 1.0f / kShadowMapSize, 0.0005f, 2.0f / kShadowMapSize);

    for (const GlProgram* p : {&meshProgram_, &cutoutProgram_}) {
        p->Use();
        glUniformMatrix4fv(p->Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj_));
        // The size in unscaled pixels: 2560 pixels at a scale of 2 are passed as 1280.
        glUniform2f(p->Uniform("uViewport"), viewport_.x / pixelScale_, viewport_.y / pixelScale_);
        glUniform3f(p->Uniform("uCameraPos"), eye_.x, eye_.y, eye_.z);
        glUniform3fv(p->Uniform("uAmbientSky"), 1, glm::value_ptr(sky));
        glUniform3fv(p->Uniform("uAmbientEquator"), 1, glm::value_ptr(equator));
        glUniform3fv(p->Uniform("uAmbientGround"), 1, glm::value_ptr(ground));
        glUniform1i(p->Uniform("uLightCount"), count);
        if (count > 0) {
            glUniform4fv(p->Uniform("uLightPos"), count, glm::value_ptr(pos[0]));
            glUniform4fv(p->Uniform("uLightDir"), count, glm::value_ptr(dir[0]));
            glUniform4fv(p->Uniform("uLightColor"), count, glm::value_ptr(color[0]));
        }
        glUniform1i(p->Uniform("uFogMode"), rs.fog ? static_cast<int>(rs.fogMode) : 0);
        glUniform3fv(p->Uniform("uFogColor"), 1, glm::value_ptr(fog));
        glUniform3f(p->Uniform("uFogParams"), rs.fogDensity, rs.fogStartDistance, rs.fogEndDistance);
        glUniform1i(p->Uniform("uShadowLight"), shadowed ? shadowLight_ : -1);
        glUniformMatrix4fv(p->Uniform("uShadowMatrix"), 2, GL_FALSE, glm::value_ptr(shadowMatrix_[0]));
        // One and a half texels in world units, kept apart for the two cascades because the far
        // one's texels cover more ground.
        glUniform2f(p->Uniform("uShadowOffset"), 1.5f * shadowTexelWorld_[0], 1.5f * shadowTexelWorld_[1]);
        glUniform4fv(p->Uniform("uShadowParams"), 1, glm::value_ptr(shadowParams));
        glUniform1f(p->Uniform("uNearShadowReach"), kNearShadowDistance);
    }
    // DrawShadowMap unbound the map while drawing into it, so it is bound again here for sampling.
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    glActiveTexture(GL_TEXTURE0 + kMainTexUnit);
}

// Draws one camera over what lower depths left behind. The order matters: the background needs the
// solid depth, screens need to know which of their pixels are visible, and effects and blended
// meshes go over all of it without writing depth.
void SceneRenderer::DrawCamera(const Camera& camera, const SceneFrame& frame, RenderStats& stats) {
    ++stats.cameras;
    SetCameraUniforms(camera, frame, true);
    glDisable(GL_STENCIL_TEST);
    glDepthMask(GL_TRUE);
    // The colour is not cleared here: a camera that clears only depth keeps the picture below it,
    // and the other modes are filled by DrawBackground. The stencil is cleared in both cases,
    // since DrawScreens takes 0 to mean no screen.
    glClear(camera.clearFlags == CameraClearFlags::Nothing ? GL_STENCIL_BUFFER_BIT
                                                           : GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    const uint32_t mask = XraySettings::current().NormalView(static_cast<uint32_t>(camera.cullingMask));
    // Outlines go first; the solid meshes then draw over their middle and leave the rim.
    DrawMeshes(frame, mask, Pass::Outline, stats);
    DrawMeshes(frame, mask, Pass::Opaque, stats);
    gl::CheckErrors("the opaque pass");
    // The background after the opaque meshes, at the far plane: it fills only what they left.
    if (camera.clearFlags == CameraClearFlags::Skybox || camera.clearFlags == CameraClearFlags::SolidColor) {
        // The background lies at depth 1, equal to the cleared depth, so GL_LESS would reject all
        // of it.
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
        DrawBackground(camera, stats);
        glDepthMask(GL_TRUE);
        glDepthFunc(GL_LESS);
    }
    DrawScreens(frame, mask, camera, stats);
    gl::CheckErrors("the scanner screen pass");
    DrawEffects(frame, mask, camera, stats);
    DrawMeshes(frame, mask, Pass::Transparent, stats);
    gl::CheckErrors("the effects and blended pass");
}

// Fills the view with horizontal strips whose colours blend between rows. It reads viewProj_ for
// the sky, and it leaves depth test, depth mask and stencil to the caller, which is how
// DrawScreens reuses it inside the screens.
void SceneRenderer::DrawBackground(const Camera& camera, RenderStats& stats) {
    constexpr int kRows = 24;
    std::array<Color, kRows + 1> rows;  // bottom of the screen to the top
    if (camera.clearFlags == CameraClearFlags::Skybox) {
        // A sky by the view's direction: the ground colour below the horizon, the horizon's at it,
        // blending up into the zenith's. Each row of the screen takes the colour of its middle ray.
        const RenderSettings& rs = RenderSettings::current();
        // The ground starts out as the default horizon, before the material is read. A material
        // that sets only the horizon colour leaves the ground at the fog or default colour.
        Color top = kSkyTop, horizon = rs.fog ? rs.fogColor : kSkyHorizon, ground = horizon;
        if (const Material* sky = rs.skybox.Get()) {
            if (sky->HasProperty("_SkyTint")) top = sky->GetColor("_SkyTint");
            if (sky->HasProperty("_HorizonColor")) horizon = sky->GetColor("_HorizonColor");
            if (sky->HasProperty("_GroundColor")) ground = sky->GetColor("_GroundColor");
        }
        const Matrix4x4 toWorld = glm::inverse(viewProj_);
        for (int i = 0; i <= kRows; ++i) {
            // Row 0 is the bottom edge (-1), row 12 the middle (0) and row 24 the top (1).
            const float y = -1.0f + 2.0f * static_cast<float>(i) / kRows;
            const Vector4 n = toWorld * Vector4(0, y, -1, 1), f = toWorld * Vector4(0, y, 1, 1);
            // The y of a unit direction is the sine of its angle above the horizon.
            const float up = glm::normalize(Vector3(f) / f.w - Vector3(n) / n.w).y;
            // The top colour is reached at a sine of 0.6, about 37 degrees, and the square root
            // makes the change quickest near the horizon: 0.15 gives sqrt(0.25), halfway. Below,
            // the ground colour is complete at 0.05, about 3 degrees down.
            rows[static_cast<size_t>(i)] =
                up >= 0.0f ? horizon + (top - horizon) * std::sqrt(std::min(up / 0.6f, 1.0f))
                           : horizon + (ground - horizon) * std::min(-up / 0.05f, 1.0f);
        }
    } else {
        rows.fill(camera.backgroundColor);
    }
    // At the far plane, so a fill drawn with depth writes resets the depth behind it.
    fill_.clear();
    for (int i = 0; i < kRows; ++i) {
        const float y0 = -1.0f + 2.0f * static_cast<float>(i) / kRows;
        const float y1 = -1.0f + 2.0f * static_cast<float>(i + 1) / kRows;
        Color c0 = rows[static_cast<size_t>(i)], c1 = rows[static_cast<size_t>(i + 1)];
        // A background colour may carry an alpha below 1, but the fill is meant to be opaque.
        c0.a = c1.a = 1.0f;
        const EffectVertex bl{{-1, y0, 1}, c0, {}}, br{{1, y0, 1}, c0, {}};
        const EffectVertex tl{{-1, y1, 1}, c1, {}}, tr{{1, y1, 1}, c1, {}};
        fill_.insert(fill_.end(), {bl, tl, tr, bl, tr, br});
    }
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    // The corners are already in clip space, so the matrix is the identity.
    UseEffectProgram(Matrix4x4(1.0f));
    glUniform1i(effectProgram_.Uniform("uTextured"), 0);
    glUniform1i(effectProgram_.Uniform("uAdditive"), 0);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(fill_.size() * sizeof(EffectVertex)), fill_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(fill_.size()));
    ++stats.drawCalls;
    glBindVertexArray(0);
}

// Works out what to draw for an item: its own submesh, or the matching one of the low-detail mesh
// when it is small on screen. Returns false when nothing would be drawn. Relies on the eye and
// projection of the last SetCameraUniforms.
bool SceneRenderer::PickCut(const MeshItem& item, Pass pass, Drawn& out) const {
    out.item = &item;
    out.mesh = item.mesh;
    out.firstIndex = item.firstIndex;
    out.indexCount = item.indexCount;
    // Blended items are ordered by their origin, the others by the centre of their bounds.
    const Vector3 at = pass == Pass::Transparent ? Vector3(item.model[3]) : item.boundsCenter;
    out.distance2 = glm::dot(at - eye_, at - eye_);
    const Mesh* low = item.mesh->lowDetail.get();
    // The shadow pass keeps the full mesh whatever the distance.
    if (low && pass != Pass::Shadow) {
        // How many pixels a metre spans at its nearest (a long building's near end may be close).
        const Vector3 d = item.boundsCenter - eye_;
        const float nearest = std::sqrt(glm::dot(d, d)) - item.boundsRadius;
        const float scale = 0.5f * viewport_.y * projScale_.y;
        // With a viewport 1080 high and a y factor of 1.73, one metre spans about 935 pixels at 1
        // m and about 19 at 50 m. Inside the bounding sphere `nearest` is negative, and the floor
        // makes the result huge, which picks the fine mesh. An orthographic view has the same
        // scale at any distance.
        const float metre = perspective_ ? scale / std::max(nearest, 1e-3f) : scale;
        if (metre >= kLowDetailPixelsPerMetre) low = nullptr;
    }
    if (low) {
        const auto& subs = item.mesh->submeshes;
        // The item stores an index range, not a submesh number, so the number is found by looking
        // for the same range in the fine mesh.
        size_t s = 0;
        while (s < subs.size() &&
               (subs[s].firstIndex != item.firstIndex || subs[s].indexCount != item.indexCount))
            ++s;
        out.mesh = low;
        // Without submeshes on both sides there is nothing to match, so the low mesh is drawn
        // whole.
        if (low->submeshes.empty() || subs.empty()) {
            out.firstIndex = 0;
            out.indexCount = static_cast<uint32_t>(low->indices.size());
        } else if (s < subs.size() && s < low->submeshes.size()) {
            out.firstIndex = low->submeshes[s].firstIndex;
            out.indexCount = low->submeshes[s].indexCount;
        } else {
            out.mesh = item.mesh;  // a range of its own: keep the fine cut
        }
    }
    return out.indexCount > 0;
}

// Culls, sorts and draws the items of one pass. Screens are left out in all passes; DrawScreens
// handles them. Depth test, stencil, scissor and colour mask are the caller's; blending, culling
// and depth writes are set here.
void SceneRenderer::DrawMeshes(const SceneFrame& frame, uint32_t mask, Pass pass, RenderStats& stats) {
    order_.clear();
    for (const MeshItem& m : frame.meshes) {
        if (m.screen || !InMask(mask, m.layer) || !Visible(m)) continue;
        const bool transparent = m.transparent();
        // Blended items belong to the transparent pass alone: they get no outline and cast no
        // shadow.
        const bool take = pass == Pass::Transparent ? transparent
                          : pass == Pass::Outline   ? !transparent && m.outlineWidth > 0.0f
                          : pass == Pass::Shadow    ? !transparent && m.castShadows
                                                    : !transparent;
        if (Drawn d; take && PickCut(m, pass, d)) order_.push_back(d);
    }
    if (order_.empty()) return;
    runItems_.clear();
    if (pass == Pass::Transparent) {
        // Far to near within each look; instancing keeps one draw a look.
        std::sort(order_.begin(), order_.end(), [](const Drawn& a, const Drawn& b) {
            const auto ka = StateKey(a), kb = StateKey(b);
            if (ka != kb) return ka < kb;
            return a.distance2 > b.distance2;
        });
        runItems_.assign(order_.begin(), order_.end());
    } else {
        // Near to far within each look, then the looks by their nearest item (solid before cut
        // out), so the depth test spares the shading of what is hidden behind.
        std::sort(order_.begin(), order_.end(), [](const Drawn& a, const Drawn& b) {
            const auto ka = StateKey(a), kb = StateKey(b);
            if (ka != kb) return ka < kb;
            if (a.distance2 != b.distance2) return a.distance2 < b.distance2;
            // Breaks ties by place in the frame's list, so surfaces at equal distance draw in the
            // same order while the list stays as it is.
            return a.item < b.item;
        });
        runs_.clear();
        // Cuts the sorted list into runs, half-open ranges whose first item is the nearest of its
        // run.
        for (uint32_t first = 0; first < order_.size();) {
            uint32_t end = first + 1;
            while (end < order_.size() && SameRun(order_[end], order_[first])) ++end;
            runs_.push_back({first, end});
            first = end;
        }
        // Moves whole runs instead of items, so no instanced call is split. If look A has items at
        // 5 m and 20 m and look B one at 3 m, B is drawn first and then both of A.
        std::sort(runs_.begin(), runs_.end(), [&](const Run& a, const Run& b) {
            const Drawn &da = order_[a.first], &db = order_[b.first];
            if (da.item->look->blend != db.item->look->blend)
                return da.item->look->blend < db.item->look->blend;
            return da.distance2 != db.distance2 ? da.distance2 < db.distance2 : a.first < b.first;
        });
        for (const Run& r : runs_)
            runItems_.insert(runItems_.end(), order_.begin() + r.first, order_.begin() + r.end);
    }
    // Record k belongs to runItems_[k]; DrawInstances uses one index for both lists.
    instances_.resize(runItems_.size());
    for (size_t k = 0; k < runItems_.size(); ++k) {
        const MeshItem& m = *runItems_[k].item;
        if (pass == Pass::Outline)
            ToInstance(m, SrgbToLinear(m.outlineColor), m.outlineWidth, instances_[k]);
        else
            ToInstance(m, m.look->linearColor, 0.0f, instances_[k]);
    }
    // Blended surfaces still test depth but do not write it, so they do not hide one another.
    if (pass == Pass::Transparent) {
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    DrawInstances(pass, stats);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glCullFace(GL_BACK);
    glDepthMask(GL_TRUE);
}

// Tests an item's bounding sphere against the current view. It errs towards drawing: a sphere near
// a corner may pass though nothing of it shows.
bool SceneRenderer::Visible(const MeshItem& item) const {
    const Vector4 c(item.boundsCenter, 1.0f);
    for (const Vector4& p : planes_)
        if (glm::dot(p, c) < -item.boundsRadius) return false;
    if (cullByReceivers_) {
        // The shadow sweeps from the caster along the light: it misses the view when the caster
        // lies wholly outside one of its planes and the light leads no nearer to it.
        for (const Vector4& p : receiverPlanes_)
            if (glm::dot(p, c) < -item.boundsRadius && glm::dot(Vector3(p), lightDir_) <= 0.0f) return false;
        // Leaves before the screen test, which applies only while DrawScreens draws the X-ray
        // view.
        return true;
    }
    if (!clipToScreens_) return true;
    const Vector4 clip = viewProj_ * c;
    // Within this distance the division below would be by zero or a negative number.
    if (clip.w <= item.boundsRadius) return true;  // too close to judge by its projection
    // A sphere's projection lies within its centre's plus radius / (w - r) in each direction,
    // scaled by the projection's x and y factors.
    const float rx = item.boundsRadius * projScale_.x / (clip.w - item.boundsRadius);
    // With w 10, radius 2 and a factor of 1 the reach is 2 / 8 = 0.25. Dividing by w alone would
    // give 0.2 and could miss the sphere's near side.
    const float ry = item.boundsRadius * projScale_.y / (clip.w - item.boundsRadius);
    const Vector2 ndc = Vector2(clip) / clip.w;
    return ndc.x + rx >= screensNdc_.x && ndc.x - rx <= screensNdc_.z && ndc.y + ry >= screensNdc_.y &&
           ndc.y - ry <= screensNdc_.w;
}

// Finds the NDC rectangle around all gathered screens, as min x, min y, max x, max y. Returns
// false when a corner lies at or behind the eye, where projection means nothing; the caller then
// draws without clipping to a rectangle.
bool SceneRenderer::ScreensRect(Vector4& ndc) const {
    // Starts inside out, so the first corner sets both ends.
    ndc = {1, 1, -1, -1};
    for (const MeshItem* s : screens_) {
        const Bounds& b = s->mesh->bounds;
        // Each bit of k picks the side on one axis: 5 is binary 101, giving (1, -1, 1).
        for (int k = 0; k < 8; ++k) {
            const Vector3 corner =
                b.center + b.extents * Vector3(k & 1 ? 1 : -1, k & 2 ? 1 : -1, k & 4 ? 1 : -1);
            const Vector4 clip = viewProj_ * s->model * Vector4(corner, 1.0f);
            if (clip.w <= 1e-4f) return false;
            const Vector2 p = Vector2(clip) / clip.w;
            ndc = {std::min(ndc.x, p.x), std::min(ndc.y, p.y), std::max(ndc.z, p.x), std::max(ndc.w, p.y)};
        }
    }
    ndc = glm::clamp(ndc, Vector4(-1.0f), Vector4(1.0f));
    return true;
}

// Draws a single item in a given sRGB colour under the caller's blend, depth, stencil and colour
// mask. It overwrites runItems_ and instances_, so it must not be called while another pass still
// needs them.
void SceneRenderer::DrawOne(const MeshItem& item, const Color& color, RenderStats& stats) {
    runItems_.assign(1, Drawn{&item, item.mesh, item.firstIndex, item.indexCount, 0.0f});
    instances_.resize(1);
    ToInstance(item, SrgbToLinear(color), 0.0f, instances_[0]);
    // A screen's cover is its plain colour.
    instances_[0].params[0] = 0.0f;
    instances_[0].params[2] = 0.0f;
    DrawInstances(Pass::Opaque, stats);
}

// Uploads the instance records once and issues one instanced call for each run of neighbours with
// the same state. Expects runItems_ and instances_ to match and the blending and depth state to be
// set.
void SceneRenderer::DrawInstances(Pass pass, RenderStats& stats) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // Specifying the whole store anew lets the driver keep the old one for draws still in flight,
    // so this need not wait for them.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)),
                 instances_.data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0 + kMainTexUnit);
    // No program has the id 0, so the first run switches to its own.
    GLuint usedProgram = 0;
    for (size_t first = 0; first < runItems_.size();) {
        const Drawn& drawn = runItems_[first];
        const MeshItem& head = *drawn.item;
        size_t end = first + 1;
        while (end < runItems_.size() && SameRun(runItems_[end], drawn)) ++end;
        const GpuMesh& gpu = meshes_.Get(*drawn.mesh);
        const bool cutout = pass != Pass::Outline && head.look->blend == BlendMode::Cutout;
        const GlProgram& program = pass == Pass::Shadow ? (cutout ? cutoutDepthProgram_ : depthProgram_)
                                                        : (cutout ? cutoutProgram_ : meshProgram_);
        if (program.id() != usedProgram) {
            program.Use();
            usedProgram = program.id();
        }
        // Cut-out casters need their texture's alpha for the shape of the shadow. Solid casters
        // and outlines do not, so they get plain white.
        const bool untextured =
            pass == Pass::Outline || (pass == Pass::Shadow && head.look->blend != BlendMode::Cutout);
        glBindTexture(GL_TEXTURE_2D,
                      untextured ? textures_.white().id : textures_.Get(head.look->texture).id);
        if (pass == Pass::Outline) {
            // An outline shows only the back faces of its widened mesh; the front faces would
            // cover the object itself.
            glEnable(GL_CULL_FACE);
            glCullFace(GL_FRONT);
        } else if (pass == Pass::Shadow || head.look->twoSided) {
            // Casters are drawn from both sides, so thin or open meshes throw a shadow whichever
            // way they face the light.
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
        }
        if (pass == Pass::Transparent) {
            if (head.look->blend == BlendMode::Additive)
                glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            else
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        // The run's start goes into the attribute offsets, because this draw call has no parameter
        // for a first instance.
        SetInstanceAttributes(first);
        // Count and start are limited to the indices on the GPU, so the draw stays inside the
        // buffer. With 36 indices, a range of 12 from 30 is drawn from 24.
        const uint32_t count = std::min<uint32_t>(drawn.indexCount, static_cast<uint32_t>(gpu.indexCount));
        const uint32_t start =
            std::min<uint32_t>(drawn.firstIndex, static_cast<uint32_t>(gpu.indexCount) - count);
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                                reinterpret_cast<void*>(static_cast<size_t>(start) * sizeof(uint32_t)),
                                static_cast<GLsizei>(end - first));
        ++stats.drawCalls;
        stats.triangles += static_cast<long>(count / 3) * static_cast<long>(end - first);
        // Casters count as draw calls and triangles but not as mesh instances, which would
        // otherwise be counted again for each cascade.
        if (pass != Pass::Shadow) stats.meshInstances += static_cast<int>(end - first);
        first = end;
    }
    glBindVertexArray(0);
}

// Shows the X-ray view through screen items, using the stencil to tell their pixels apart. Runs
// after the background and hands back the usual depth, stencil and camera state for the effects
// that follow.
void SceneRenderer::DrawScreens(const SceneFrame& frame, uint32_t mask, const Camera& camera,
                                RenderStats& stats) {
    // A stencil value has 8 bits and 0 means no screen, which leaves 1 to 255. Screens beyond that
    // number are not drawn.
    screens_.clear();
    for (const MeshItem& m : frame.meshes)
        if (m.screen && InMask(mask, m.layer) && screens_.size() < 255) screens_.push_back(&m);
    if (screens_.empty()) return;

    // 1. Each screen marks its visible pixels with its own stencil value.
    glEnable(GL_STENCIL_TEST);
    // The value is written only where the depth test passes, so parts hidden by solid meshes stay
    // unmarked. Depth is written too, so where screens overlap the nearest one owns the pixel.
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDisable(GL_BLEND);
    for (size_t k = 0; k < screens_.size(); ++k) {
        glStencilFunc(GL_ALWAYS, static_cast<GLint>(k + 1), 0xFF);
        DrawOne(*screens_[k], screens_[k]->look->color, stats);
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // From here on the stencil is only read, so the view drawn inside cannot change the marks.
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);

    // 2. The X-ray view inside them: background at the far plane, then the screen view's layers.
    //    Only what can reach the screens' rectangle is drawn, and only within it.
    clipToScreens_ = ScreensRect(screensNdc_);
    if (clipToScreens_) {
        // NDC 0 in a width of 1920 is pixel 960.
        const auto px = [](float ndc, float size) {
            return static_cast<GLint>(std::floor((ndc * 0.5f + 0.5f) * size));
        };
        const GLint x0 = px(screensNdc_.x, viewport_.x), y0 = px(screensNdc_.y, viewport_.y);
        // One is added because the far edge was rounded down and the scissor size does not include
        // its last pixel.
        const GLint x1 = px(screensNdc_.z, viewport_.x) + 1, y1 = px(screensNdc_.w, viewport_.y) + 1;
        glEnable(GL_SCISSOR_TEST);
        glScissor(x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
    }
    glStencilFunc(GL_NOTEQUAL, 0, 0xFF);
    // The screens have just written their own depth. The background must replace it with the far
    // depth, or things behind a screen would fail the test against it.
    glDepthFunc(GL_ALWAYS);
    DrawBackground(camera, stats);
    glDepthFunc(GL_LESS);
    SetCameraUniforms(camera, frame, false);  // the outside's shadow would fall on the inside
    const uint32_t xray = XraySettings::current().ScreenView();
    DrawMeshes(frame, xray, Pass::Opaque, stats);
    DrawEffects(frame, xray, camera, stats);
    DrawMeshes(frame, xray, Pass::Transparent, stats);
    // Ends the clipping in Visible together with the scissor, since the passes after this one
    // cover the whole view.
    clipToScreens_ = false;
    glDisable(GL_SCISSOR_TEST);
    // Brings the shadows back for the blended meshes of the normal view.
    SetCameraUniforms(camera, frame, true);

    // 3. Each screen's own colour over its view, fading out as the screen turns on; then its
    //    depth again, so effects behind the screen stay behind it.
    glDepthFunc(GL_ALWAYS);
    for (size_t k = 0; k < screens_.size(); ++k) {
        const MeshItem& s = *screens_[k];
        // Limits the screen to the pixels it owns, so one screen's cover does not tint another's
        // view.
        glStencilFunc(GL_EQUAL, static_cast<GLint>(k + 1), 0xFF);
        // A screen fully on needs no cover. At an amount of 0.25 the cover has an alpha of 0.75,
        // and at 0 it hides the view completely.
        if (s.screenAmount < 1.0f) {
            glEnable(GL_BLEND);
            glDepthMask(GL_FALSE);
            Color c = s.look->color;
            c.a = 1.0f - s.screenAmount;
            DrawOne(s, c, stats);
        }
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        // The last draw changes depth alone. Whatever the X-ray view left there is replaced by the
        // screen's surface.
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        DrawOne(s, s.look->color, stats);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
    glDepthFunc(GL_LESS);
    glDisable(GL_STENCIL_TEST);
}

// Leaves the effect buffer bound for the glBufferData that its callers do next. Binding a vertex
// array does not bring that binding back, so it is made explicitly.
void SceneRenderer::UseEffectProgram(const Matrix4x4& viewProj) {
    effectProgram_.Use();
    glUniformMatrix4fv(effectProgram_.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glBindVertexArray(effectVao_);
    glBindBuffer(GL_ARRAY_BUFFER, effectVbo_);
}

// Builds the vertices of all visible effects and world texts on the CPU for this camera, uploads
// them together and draws them in runs. They keep the order of the frame's lists, texts last, and
// are not sorted by distance.
void SceneRenderer::DrawEffects(const SceneFrame& frame, uint32_t mask, const Camera& camera,
                                RenderStats& stats) {
    effects_.Clear();
    effectRuns_.clear();
    const Transform& t = camera.transform();
    // Lines and trails are built towards the eye, particles along the camera's right and up axes,
    // so the vertices hold for this camera alone.
    const Vector3 eye = t.position(), right = t.right(), up = t.up();
    for (const EffectItem& e : frame.effects) {
        if (!InMask(mask, e.layer)) continue;
        // Remembered before anything is added: the difference afterwards is what this effect
        // contributed.
        const size_t before = effects_.vertices().size();
        // The casts below rely on drawKind() agreeing with the renderer's real class, as a
        // static_cast checks nothing at run time.
        switch (e.renderer->drawKind()) {
            case DrawKind::Line:
                effects_.AddLine(static_cast<const LineRenderer&>(*e.renderer), e.look.color, eye);
                break;
            case DrawKind::Trail:
                effects_.AddTrail(static_cast<const TrailRenderer&>(*e.renderer), e.look.color, eye);
                break;
            case DrawKind::Particles:
                effects_.AddParticles(static_cast<const ParticleSystem&>(*e.renderer), e.look.color, right,
                                      up);
                break;
            default:
                break;
        }
        // Texture 0 stands for none, which turns texturing off for the run when it is drawn.
        AddEffectRun(before, e.look.texture.empty() ? 0 : textures_.Get(e.look.texture).id,
                     e.look.blend == BlendMode::Additive);
    }
    AddWorldTexts(frame, mask);
    if (effectRuns_.empty()) return;
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    UseEffectProgram(viewProj_);
    const auto& vertices = effects_.vertices();
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(EffectVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0 + kMainTexUnit);
    for (const EffectRun& run : effectRuns_) {
        // Additive runs are added at full strength, without the blend stage scaling them by alpha;
        // uAdditive tells the shader which case it is in.
        glBlendFunc(run.additive ? GL_ONE : GL_SRC_ALPHA, run.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        glUniform1i(effectProgram_.Uniform("uAdditive"), run.additive ? 1 : 0);
        glUniform1i(effectProgram_.Uniform("uTextured"), run.texture ? 1 : 0);
        glBindTexture(GL_TEXTURE_2D, run.texture ? run.texture : textures_.white().id);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
        ++stats.drawCalls;
    }
    glBindVertexArray(0);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_TRUE);
}

// Turns the vertices added since `before` into a draw, or extends the last run when texture and
// blending match: a run of 6 from 0 followed by 12 alike becomes 18 from 0. This holds because
// callers report their vertices in the order they add them, with no gaps.
void SceneRenderer::AddEffectRun(size_t before, GLuint texture, bool additive) {
    const size_t added = effects_.vertices().size() - before;
    // An effect that added nothing makes no run, so it does not separate two runs that could join.
    if (added == 0) return;
    EffectRun* last = effectRuns_.empty() ? nullptr : &effectRuns_.back();
    if (last && last->texture == texture && last->additive == additive)
        last->count += added;
    else
        effectRuns_.push_back({before, added, texture, additive});
}

// Adds the glyphs of texts in the world to the effect vertices, after the effects, so they share
// one upload. Without a font and its texture nothing is added.
void SceneRenderer::AddWorldTexts(const SceneFrame& frame, uint32_t mask) {
    if (!font_ || !fontTexture_) return;
    for (const Text* text : frame.texts) {
        if (!InMask(mask, text->gameObject().layer())) continue;
        // The text's own alpha is divided out: a total of 0.2 with a colour alpha of 0.5 leaves
        // 0.4. The floor avoids dividing by zero for an invisible text.
        const float alpha = text->effectiveAlpha() / std::max(text->color.a, 1e-6f);  // groups only
        const Matrix4x4 world = text->transform().localToWorldMatrix();
        // Takes a point in the text's plane to the world.
        const auto place = [&](Vector2 p) { return Vector3(world * Vector4(p, 0.0f, 1.0f)); };
        const size_t before = effects_.vertices().size();
        ForEachTextQuad(
            *text, *font_, WorldTextPixel(world), alpha,
            [&](Vector2 lo, Vector2 hi, Vector2 uvMin, Vector2 uvMax, const std::array<Color, 4>& colors) {
                // The corners go round the quad from the low one: up, across, then down.
                effects_.AddGlyph({place(lo), place({lo.x, hi.y}), place(hi), place({hi.x, lo.y})}, uvMin,
                                  uvMax, colors);
            });
        AddEffectRun(before, fontTexture_, false);
    }
}

// Gives the length of one screen pixel in the text's own units, measured along its x axis from its
// origin. It uses the current viewProj_, so it holds for the camera being drawn.
float SceneRenderer::WorldTextPixel(const Matrix4x4& world) const {
    // Where the text's origin and one unit along its x axis land on the screen.
    const Vector4 a = viewProj_ * world * Vector4(0.0f, 0.0f, 0.0f, 1.0f);
    const Vector4 b = viewProj_ * world * Vector4(1.0f, 0.0f, 0.0f, 1.0f);
    if (a.w <= 1e-6f || b.w <= 1e-6f) return 0.0f;  // behind the eye: nothing to push round
    // NDC spans 2 over the viewport, hence the half. Ends 0.1 apart on a viewport 1000 wide are 50
    // pixels apart, which makes a pixel 0.02 units.
    const Vector2 d = (Vector2(b) / b.w - Vector2(a) / a.w) * 0.5f * viewport_;
    const float pixels = glm::length(d);
    // Seen end on, the axis covers almost no pixels; 0 is returned then, as for a text behind the
    // eye.
    return pixels > 1e-6f ? 1.0f / pixels : 0.0f;
}

}  // namespace engine
