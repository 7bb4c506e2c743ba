#include "engine/gl/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include "engine/base/MathUtil.h"
#include "engine/core/GameObject.h"
#include "engine/gl/SceneFrame.h"
#include "engine/gl/SceneShaders.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

namespace {

constexpr int kMaxLights = 8;
constexpr Color kSkyTop{0.42f, 0.60f, 0.85f, 1.0f};
constexpr Color kSkyHorizon{0.80f, 0.85f, 0.90f, 1.0f};

bool InMask(uint32_t mask, int layer) {
    return layer >= 0 && layer < 32 && ((mask >> layer) & 1u);
}

void ToInstance(const MeshItem& item, const Color& color, float outline, SceneRenderer::Instance& out) {
    std::copy_n(glm::value_ptr(item.model), 16, out.model);
    const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(item.model)));
    for (int c = 0; c < 3; ++c) {
        out.normal[c * 4 + 0] = n[c][0];
        out.normal[c * 4 + 1] = n[c][1];
        out.normal[c * 4 + 2] = n[c][2];
        out.normal[c * 4 + 3] = 0.0f;
    }
    std::copy_n(glm::value_ptr(color), 4, out.color);
    out.params[0] = outline > 0.0f ? 0.0f : (item.lit ? 1.0f : 0.0f);
    out.params[1] = outline;
    out.params[2] = out.params[3] = 0.0f;
}

void SetInstanceAttributes(size_t first) {
    using I = SceneRenderer::Instance;
    const auto at = [first](size_t offset) { return reinterpret_cast<void*>(first * sizeof(I) + offset); };
    for (int c = 0; c < 4; ++c) {
        glEnableVertexAttribArray(3 + c);
        glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, sizeof(I), at(offsetof(I, model) + c * 16));
        glVertexAttribDivisor(3 + c, 1);
    }
    for (int c = 0; c < 3; ++c) {
        glEnableVertexAttribArray(7 + c);
        glVertexAttribPointer(7 + c, 3, GL_FLOAT, GL_FALSE, sizeof(I), at(offsetof(I, normal) + c * 16));
        glVertexAttribDivisor(7 + c, 1);
    }
    glEnableVertexAttribArray(10);
    glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, sizeof(I), at(offsetof(I, color)));
    glVertexAttribDivisor(10, 1);
    glEnableVertexAttribArray(11);
    glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, sizeof(I), at(offsetof(I, params)));
    glVertexAttribDivisor(11, 1);
}

}  // namespace

SceneRenderer::SceneRenderer()
    : meshProgram_("mesh", shaders::kMeshVertex, shaders::kMeshFragment),
      effectProgram_("effect", shaders::kEffectVertex, shaders::kEffectFragment) {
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
}

SceneRenderer::~SceneRenderer() {
    glDeleteBuffers(1, &instanceVbo_);
    glDeleteBuffers(1, &effectVbo_);
    glDeleteVertexArrays(1, &effectVao_);
}

void SceneRenderer::Render(const SceneFrame& frame, int width, int height, RenderStats& stats) {
    viewport_ = {static_cast<float>(width), static_cast<float>(height)};
    glViewport(0, 0, width, height);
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
        cameras_.push_back(c);
        for (size_t i = cameras_.size() - 1; i > 0 && cameras_[i - 1]->depth > cameras_[i]->depth; --i)
            std::swap(cameras_[i - 1], cameras_[i]);
    }
    for (const Camera* c : cameras_) DrawCamera(*c, frame, stats);
    glBindVertexArray(0);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
}

void SceneRenderer::SetCameraUniforms(const Camera& camera, const SceneFrame& frame) {
    const Matrix4x4 projection = camera.projectionMatrix();
    projScale_ = {std::abs(projection[0][0]), std::abs(projection[1][1])};
    viewProj_ = projection * camera.worldToCameraMatrix();
    // Frustum planes from the rows of the matrix; a point is inside when every dot is >= 0.
    const glm::mat4 t = glm::transpose(viewProj_);
    for (int i = 0; i < 3; ++i) {
        planes_[2 * i] = t[3] + t[i];
        planes_[2 * i + 1] = t[3] - t[i];
    }
    for (Vector4& p : planes_) p /= glm::length(Vector3(p));
    const RenderSettings& rs = RenderSettings::current();
    meshProgram_.Use();
    glUniformMatrix4fv(meshProgram_.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj_));
    glUniform2f(meshProgram_.Uniform("uViewport"), viewport_.x, viewport_.y);
    eye_ = camera.transform().position();
    glUniform3f(meshProgram_.Uniform("uCameraPos"), eye_.x, eye_.y, eye_.z);
    const float k = rs.ambientIntensity;
    const bool flat = rs.ambientMode == AmbientMode::Flat;
    const Color sky = rs.ambientSkyColor * k;
    const Color equator = (flat ? rs.ambientSkyColor : rs.ambientEquatorColor) * k;
    const Color ground = (flat ? rs.ambientSkyColor : rs.ambientGroundColor) * k;
    glUniform3f(meshProgram_.Uniform("uAmbientSky"), sky.r, sky.g, sky.b);
    glUniform3f(meshProgram_.Uniform("uAmbientEquator"), equator.r, equator.g, equator.b);
    glUniform3f(meshProgram_.Uniform("uAmbientGround"), ground.r, ground.g, ground.b);

    Vector4 pos[kMaxLights], dir[kMaxLights], color[kMaxLights];
    int count = 0;
    for (const Light* l : frame.lights) {
        if (count == kMaxLights) break;
        const Transform& t = l->transform();
        const Vector3 p = t.position(), f = t.forward();
        const float type = l->type == LightType::Spot          ? 0.0f
                           : l->type == LightType::Directional ? 1.0f
                                                               : 2.0f;
        pos[count] = {p, type};
        dir[count] = {f, std::cos(0.5f * l->spotAngle * kDeg2Rad)};
        color[count] = {Vector3(l->color) * l->intensity, l->range};
        ++count;
    }
    glUniform1i(meshProgram_.Uniform("uLightCount"), count);
    if (count > 0) {
        glUniform4fv(meshProgram_.Uniform("uLightPos"), count, glm::value_ptr(pos[0]));
        glUniform4fv(meshProgram_.Uniform("uLightDir"), count, glm::value_ptr(dir[0]));
        glUniform4fv(meshProgram_.Uniform("uLightColor"), count, glm::value_ptr(color[0]));
    }
    glUniform1i(meshProgram_.Uniform("uFogMode"), rs.fog ? static_cast<int>(rs.fogMode) : 0);
    glUniform3f(meshProgram_.Uniform("uFogColor"), rs.fogColor.r, rs.fogColor.g, rs.fogColor.b);
    glUniform3f(meshProgram_.Uniform("uFogParams"), rs.fogDensity, rs.fogStartDistance, rs.fogEndDistance);
}

void SceneRenderer::DrawCamera(const Camera& camera, const SceneFrame& frame, RenderStats& stats) {
    ++stats.cameras;
    SetCameraUniforms(camera, frame);
    glDisable(GL_STENCIL_TEST);
    glDepthMask(GL_TRUE);
    switch (camera.clearFlags) {
        case CameraClearFlags::Skybox:
        case CameraClearFlags::SolidColor:
            glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            glDisable(GL_DEPTH_TEST);
            DrawBackground(camera, stats);
            break;
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            glClear(GL_STENCIL_BUFFER_BIT);
            break;
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    const uint32_t mask = static_cast<uint32_t>(camera.cullingMask) & ~kNormalHidden;
    DrawMeshes(frame, mask, Pass::Outline, stats);
    DrawMeshes(frame, mask, Pass::Opaque, stats);
    DrawScreens(frame, mask, camera, stats);
    DrawEffects(frame, mask, camera, stats);
    DrawMeshes(frame, mask, Pass::Transparent, stats);
}

void SceneRenderer::DrawBackground(const Camera& camera, RenderStats& stats) {
    if (camera.clearFlags == CameraClearFlags::Skybox) {
        const RenderSettings& rs = RenderSettings::current();
        Color top = kSkyTop, bottom = rs.fog ? rs.fogColor : kSkyHorizon;
        if (const Material* sky = rs.skybox.Get()) {
            if (sky->HasProperty("_SkyTint")) top = sky->GetColor("_SkyTint");
            if (sky->HasProperty("_GroundColor")) bottom = sky->GetColor("_GroundColor");
        }
        FillScreen(top, bottom, stats);
    } else {
        Color bg = camera.backgroundColor;
        bg.a = 1.0f;
        FillScreen(bg, bg, stats);
    }
}

void SceneRenderer::FillScreen(const Color& top, const Color& bottom, RenderStats& stats) {
    // At the far plane, so a fill drawn with depth writes resets the depth behind it.
    fill_.clear();
    const EffectVertex bl{{-1, -1, 1}, bottom, {}}, br{{1, -1, 1}, bottom, {}};
    const EffectVertex tr{{1, 1, 1}, top, {}}, tl{{-1, 1, 1}, top, {}};
    fill_.insert(fill_.end(), {bl, tl, tr, bl, tr, br});
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    DrawEffectVertices(fill_, Matrix4x4(1.0f), stats);
}

void SceneRenderer::DrawMeshes(const SceneFrame& frame, uint32_t mask, Pass pass, RenderStats& stats) {
    order_.clear();
    for (uint32_t i = 0; i < frame.meshes.size(); ++i) {
        const MeshItem& m = frame.meshes[i];
        if (m.screen || !InMask(mask, m.layer) || !Visible(m)) continue;
        const bool take = pass == Pass::Transparent ? m.transparent
                          : pass == Pass::Opaque    ? !m.transparent
                                                    : !m.transparent && m.outlineWidth > 0.0f;
        if (take) order_.push_back(i);
    }
    if (order_.empty()) return;
    const auto& items = frame.meshes;
    if (pass == Pass::Transparent) {
        // Far to near within each mesh; instancing keeps one draw a mesh.
        const Vector3 eye = eye_;
        std::sort(order_.begin(), order_.end(), [&](uint32_t a, uint32_t b) {
            if (items[a].mesh != items[b].mesh) return items[a].mesh < items[b].mesh;
            const Vector3 pa(items[a].model[3]), pb(items[b].model[3]);
            return glm::dot(pa - eye, pa - eye) > glm::dot(pb - eye, pb - eye);
        });
    } else {
        std::sort(order_.begin(), order_.end(), [&](uint32_t a, uint32_t b) {
            return items[a].mesh != items[b].mesh ? items[a].mesh < items[b].mesh : a < b;
        });
    }
    runItems_.clear();
    instances_.resize(order_.size());
    for (size_t k = 0; k < order_.size(); ++k) {
        const MeshItem& m = items[order_[k]];
        runItems_.push_back(&m);
        if (pass == Pass::Outline)
            ToInstance(m, m.outlineColor, m.outlineWidth, instances_[k]);
        else
            ToInstance(m, m.color, 0.0f, instances_[k]);
    }
    if (pass == Pass::Transparent) {
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    glEnable(GL_CULL_FACE);
    glCullFace(pass == Pass::Outline ? GL_FRONT : GL_BACK);
    DrawInstances(stats);
    glCullFace(GL_BACK);
    glDepthMask(GL_TRUE);
}

bool SceneRenderer::Visible(const MeshItem& item) const {
    const Vector4 c(item.boundsCenter, 1.0f);
    for (const Vector4& p : planes_)
        if (glm::dot(p, c) < -item.boundsRadius) return false;
    if (!clipToScreens_) return true;
    const Vector4 clip = viewProj_ * c;
    if (clip.w <= item.boundsRadius) return true;  // too close to judge by its projection
    // A sphere's projection lies within its centre's plus radius / (w - r) in each direction,
    // scaled by the projection's x and y factors.
    const float rx = item.boundsRadius * projScale_.x / (clip.w - item.boundsRadius);
    const float ry = item.boundsRadius * projScale_.y / (clip.w - item.boundsRadius);
    const Vector2 ndc = Vector2(clip) / clip.w;
    return ndc.x + rx >= screensNdc_.x && ndc.x - rx <= screensNdc_.z && ndc.y + ry >= screensNdc_.y &&
           ndc.y - ry <= screensNdc_.w;
}

bool SceneRenderer::ScreensRect(Vector4& ndc) const {
    ndc = {1, 1, -1, -1};
    for (const MeshItem* s : screens_) {
        const Bounds& b = s->mesh->bounds;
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

void SceneRenderer::DrawOne(const MeshItem& item, const Color& color, RenderStats& stats) {
    runItems_.assign(1, &item);
    instances_.resize(1);
    ToInstance(item, color, 0.0f, instances_[0]);
    DrawInstances(stats);
}

void SceneRenderer::DrawInstances(RenderStats& stats) {
    meshProgram_.Use();
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)),
                 instances_.data(), GL_STREAM_DRAW);
    for (size_t first = 0; first < runItems_.size();) {
        const Mesh* mesh = runItems_[first]->mesh;
        size_t end = first + 1;
        while (end < runItems_.size() && runItems_[end]->mesh == mesh) ++end;
        const GpuMesh& gpu = meshes_.Get(*mesh);
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        SetInstanceAttributes(first);
        glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(end - first));
        ++stats.drawCalls;
        stats.meshInstances += static_cast<int>(end - first);
        first = end;
    }
    glBindVertexArray(0);
}

void SceneRenderer::DrawScreens(const SceneFrame& frame, uint32_t mask, const Camera& camera,
                                RenderStats& stats) {
    screens_.clear();
    for (const MeshItem& m : frame.meshes)
        if (m.screen && InMask(mask, m.layer) && screens_.size() < 255) screens_.push_back(&m);
    if (screens_.empty()) return;

    // 1. Each screen marks its visible pixels with its own stencil value.
    glEnable(GL_STENCIL_TEST);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    for (size_t k = 0; k < screens_.size(); ++k) {
        glStencilFunc(GL_ALWAYS, static_cast<GLint>(k + 1), 0xFF);
        DrawOne(*screens_[k], screens_[k]->color, stats);
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);

    // 2. The X-ray view inside them: background at the far plane, then layers 0 and 6. Only what
    //    can reach the screens' rectangle is drawn, and only within it.
    clipToScreens_ = ScreensRect(screensNdc_);
    if (clipToScreens_) {
        const auto px = [](float ndc, float size) {
            return static_cast<GLint>(std::floor((ndc * 0.5f + 0.5f) * size));
        };
        const GLint x0 = px(screensNdc_.x, viewport_.x), y0 = px(screensNdc_.y, viewport_.y);
        const GLint x1 = px(screensNdc_.z, viewport_.x) + 1, y1 = px(screensNdc_.w, viewport_.y) + 1;
        glEnable(GL_SCISSOR_TEST);
        glScissor(x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
    }
    glStencilFunc(GL_NOTEQUAL, 0, 0xFF);
    glDepthFunc(GL_ALWAYS);
    DrawBackground(camera, stats);
    glDepthFunc(GL_LESS);
    SetCameraUniforms(camera, frame);
    DrawMeshes(frame, kXrayLayers, Pass::Opaque, stats);
    DrawEffects(frame, kXrayLayers, camera, stats);
    DrawMeshes(frame, kXrayLayers, Pass::Transparent, stats);
    clipToScreens_ = false;
    glDisable(GL_SCISSOR_TEST);

    // 3. Each screen's own colour over its view, fading out as the screen turns on; then its
    //    depth again, so effects behind the screen stay behind it.
    glDepthFunc(GL_ALWAYS);
    glEnable(GL_CULL_FACE);
    for (size_t k = 0; k < screens_.size(); ++k) {
        const MeshItem& s = *screens_[k];
        glStencilFunc(GL_EQUAL, static_cast<GLint>(k + 1), 0xFF);
        if (s.screenAmount < 1.0f) {
            glEnable(GL_BLEND);
            glDepthMask(GL_FALSE);
            Color c = s.color;
            c.a = 1.0f - s.screenAmount;
            DrawOne(s, c, stats);
        }
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        DrawOne(s, s.color, stats);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
    glDepthFunc(GL_LESS);
    glDisable(GL_STENCIL_TEST);
}

void SceneRenderer::DrawEffects(const SceneFrame& frame, uint32_t mask, const Camera& camera,
                                RenderStats& stats) {
    effects_.Clear();
    const Transform& t = camera.transform();
    const Vector3 eye = t.position(), right = t.right(), up = t.up();
    for (const EffectItem& e : frame.effects) {
        if (!InMask(mask, e.layer)) continue;
        if (auto* line = dynamic_cast<const LineRenderer*>(e.renderer))
            effects_.AddLine(*line, e.tint, eye);
        else if (auto* trail = dynamic_cast<const TrailRenderer*>(e.renderer))
            effects_.AddTrail(*trail, e.tint, eye);
        else if (auto* system = dynamic_cast<const ParticleSystem*>(e.renderer))
            effects_.AddParticles(*system, e.tint, right, up);
    }
    if (effects_.vertices().empty()) return;
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    DrawEffectVertices(effects_.vertices(), viewProj_, stats);
    glDepthMask(GL_TRUE);
}

void SceneRenderer::DrawEffectVertices(const std::vector<EffectVertex>& vertices, const Matrix4x4& viewProj,
                                       RenderStats& stats) {
    effectProgram_.Use();
    glUniformMatrix4fv(effectProgram_.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glBindVertexArray(effectVao_);
    glBindBuffer(GL_ARRAY_BUFFER, effectVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(EffectVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    ++stats.drawCalls;
    glBindVertexArray(0);
}

}  // namespace engine
