#include "engine/gl/SceneFrame.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/gl/ProceduralPoses.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

namespace {

bool IsUnlitShader(std::string_view shader) {
    for (std::string_view word : {"Unlit", "Particles", "Sprites", "UI"})
        if (shader.find(word) != std::string_view::npos) return true;
    return false;
}

// The world matrix as drawn: the nearest animator above adds its procedural pose.
Matrix4x4 DrawnMatrix(const GameObject& object, double time) {
    const Matrix4x4 world = object.transform().localToWorldMatrix();
    const Animator* animator = object.GetComponentInParent<Animator>();
    if (!animator || !animator->isActiveAndEnabled()) return world;
    const Matrix4x4 pose = PoseTable::current().PoseMatrix(*animator, time);
    if (pose == Matrix4x4(1.0f)) return world;
    const Transform& at = animator->transform();
    return at.localToWorldMatrix() * pose * at.worldToLocalMatrix() * world;
}

}  // namespace

MaterialLook LookOf(const Renderer& renderer) {
    MaterialLook look;
    const auto& materials = renderer.sharedMaterials();
    if (!materials.empty() && materials.front()) {
        const Material& m = *materials.front();
        if (m.HasProperty(Material::kMainColor)) look.color = m.color();
        look.lit = !IsUnlitShader(m.shader());
    }
    for (const MaterialRef& m : materials)
        if (m && m->HasProperty(kScreenAmount)) {
            look.screen = true;
            look.screenAmount = std::clamp(m->GetFloat(kScreenAmount), 0.0f, 1.0f);
            break;
        }
    return look;
}

void SceneFrame::Gather(double time) {
    meshes.clear();
    effects.clear();
    lights.clear();
    if (!Runtime::Exists()) return;
    for (const auto& scene : Runtime::Current().scenes()) {
        if (scene->inert()) continue;
        for (const auto& object : scene->objects()) {
            if (!object->activeInHierarchy() || object->IsDestroying()) continue;
            for (const auto& component : object->components()) {
                Component* c = component.get();
                if (auto* light = dynamic_cast<const Light*>(c)) {
                    if (light->enabled()) lights.push_back(light);
                    continue;
                }
                auto* r = dynamic_cast<const Renderer*>(c);
                if (!r || !r->enabled()) continue;
                const Mesh* mesh = nullptr;
                if (auto* mr = dynamic_cast<const MeshRenderer*>(r))
                    mesh = mr->mesh();
                else if (auto* sr = dynamic_cast<const SkinnedMeshRenderer*>(r))
                    mesh = sr->sharedMesh();
                const MaterialLook look = LookOf(*r);
                if (!mesh) {
                    if (dynamic_cast<const LineRenderer*>(r) || dynamic_cast<const TrailRenderer*>(r) ||
                        dynamic_cast<const ParticleSystem*>(r))
                        effects.push_back({r, object->layer(), look.color});
                    continue;
                }
                MeshItem item;
                item.mesh = mesh;
                item.layer = object->layer();
                item.model = DrawnMatrix(*object, time);
                item.boundsCenter = Vector3(item.model * Vector4(mesh->bounds.center, 1.0f));
                const float scale =
                    std::max({glm::length(Vector3(item.model[0])), glm::length(Vector3(item.model[1])),
                              glm::length(Vector3(item.model[2]))});
                item.boundsRadius = glm::length(mesh->bounds.extents) * scale;
                item.color = look.color;
                item.lit = look.lit;
                item.transparent = look.color.a < 0.999f;
                item.screen = look.screen && look.screenAmount > 0.0f;
                item.screenAmount = look.screenAmount;
                if (const Outline* outline = object->GetComponentInParent<Outline>();
                    outline && outline->isActiveAndEnabled() && outline->outlineWidth > 0.0f) {
                    item.outlineWidth = outline->outlineWidth;
                    item.outlineColor = outline->outlineColor;
                }
                meshes.push_back(item);
            }
        }
    }
}

}  // namespace engine
