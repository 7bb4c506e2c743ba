#include "engine/gl/SceneFrame.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/gl/ProceduralPoses.h"
#include "engine/gl/SrgbColor.h"
#include "engine/render/HeightSweep.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Outline.h"
#include "engine/render/Renderer.h"
#include "engine/render/XraySettings.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

bool Contains(std::string_view text, std::string_view word) {
    return text.find(word) != std::string_view::npos;
}

bool IsUnlitShader(std::string_view shader) {
    for (std::string_view word : {"Unlit", "Particles", "Sprites", "UI", "Additive"})
        if (Contains(shader, word)) return true;
    return false;
}

// The world matrix as drawn: the nearest animator above adds its procedural pose, and the rig
// joint the object hangs from its turn.
Matrix4x4 DrawnMatrix(const GameObject& object, double time) {
    const Matrix4x4 world = object.transform().localToWorldMatrix();
    const Animator* animator = object.GetComponentInParent<Animator>();
    if (!animator || !animator->isActiveAndEnabled()) return world;
    const Matrix4x4 pose = PoseTable::current().PoseMatrix(*animator, time, &object);
    if (pose == Matrix4x4(1.0f)) return world;
    const Transform& at = animator->transform();
    return at.localToWorldMatrix() * pose * at.worldToLocalMatrix() * world;
}

}  // namespace

MaterialLook LookOf(const Material* m) {
    MaterialLook look;
    if (!m) return look;
    const std::string_view shader = m->shader();
    if (m->HasProperty(Material::kMainColor)) look.color = m->color();
    if (m->HasProperty("_EmissionColor")) look.emission = m->GetColor("_EmissionColor");
    look.texture = m->GetTexture("_MainTex");
    const Vector2 scale = m->GetTextureScale("_MainTex"), offset = m->GetTextureOffset("_MainTex");
    look.textureST = {scale, offset};
    if (m->HasProperty("_Cutoff")) look.cutoff = m->GetFloat("_Cutoff");
    look.lit = !IsUnlitShader(shader);
    look.twoSided = m->HasProperty("_Cull") && m->GetFloat("_Cull") == 0.0f;
    look.sweepLine = HeightSweep::current().LineOf(*m);
    if (Contains(shader, "Additive"))
        look.blend = BlendMode::Additive;
    else if (Contains(shader, "Transparent") || look.color.a < 0.999f)
        look.blend = BlendMode::Alpha;
    else if (Contains(shader, "Cutout"))
        look.blend = BlendMode::Cutout;
    look.linearColor = SrgbToLinear(look.color);
    look.linearEmission = SrgbToLinear(look.emission);
    return look;
}

const SceneFrame::Cached& SceneFrame::CachedEntry(const Material* material) {
    static const Cached plain;
    if (!material) return plain;
    auto [it, made] = looks_.try_emplace(material);
    if (made || it->second.version != material->version()) {
        Cached& c = it->second;
        c.version = material->version();
        c.look = LookOf(material);
        c.hasScreen = !screenProperty_.empty() && material->HasProperty(screenProperty_);
        c.screenAmount = c.hasScreen ? std::clamp(material->GetFloat(screenProperty_), 0.0f, 1.0f) : 0.0f;
    }
    return it->second;
}

void SceneFrame::Gather(double time) {
    meshes.clear();
    effects.clear();
    lights.clear();
    texts.clear();
    // Dead materials' entries are dropped once they far outnumber what is drawn (a reused address
    // has another version, so a stale entry is never taken).
    if (looks_.size() > 4096 + 2 * (meshes.capacity() + effects.capacity())) looks_.clear();
    if (!Runtime::Exists()) return;
    for (const Text* text : Text::allEnabled())
        if (text->gameObject().activeInHierarchy() && !text->gameObject().IsDestroying() &&
            !text->rectTransform() && !text->canvas())
            texts.push_back(text);
    for (const Light* light : Light::allEnabled())
        if (light->gameObject().activeInHierarchy() && !light->gameObject().IsDestroying())
            lights.push_back(light);
    if (const std::string& screen = XraySettings::current().screenAmountProperty; screen != screenProperty_) {
        screenProperty_ = screen;
        looks_.clear();
    }
    for (const Renderer* r : Renderer::allEnabled()) {
        const GameObject& object = r->gameObject();
        // A scene waking or going to sleep over frames shows once it is whole, and not once it goes.
        if (!object.activeInHierarchy() || object.IsDestroying() || object.scene()->suspended()) continue;
        const auto& materials = r->sharedMaterials();
        const DrawKind kind = r->drawKind();
        if (kind == DrawKind::Line || kind == DrawKind::Trail || kind == DrawKind::Particles) {
            effects.push_back(
                {r, object.layer(), CachedLook(materials.empty() ? nullptr : materials[0].Get())});
            continue;
        }
        const Mesh* mesh = r->drawnMesh();
        if (!mesh) continue;
        MeshItem item;
        item.mesh = mesh;
        item.layer = object.layer();
        item.castShadows = r->castShadows;
        item.model = DrawnMatrix(object, time);
        item.boundsCenter = Vector3(item.model * Vector4(mesh->bounds.center, 1.0f));
        const float scale =
            std::max({glm::length(Vector3(item.model[0])), glm::length(Vector3(item.model[1])),
                      glm::length(Vector3(item.model[2]))});
        item.boundsRadius = glm::length(mesh->bounds.extents) * scale;
        for (const MaterialRef& m : materials)
            if (const Cached& c = CachedEntry(m.Get()); c.hasScreen) {
                item.screenAmount = c.screenAmount;
                item.screen = item.screenAmount > 0.0f;
                break;
            }
        if (const Outline* outline =
                Outline::enabledCount() > 0 ? object.GetComponentInParent<Outline>() : nullptr;
            outline && outline->isActiveAndEnabled() && outline->outlineWidth > 0.0f) {
            item.outlineWidth = outline->outlineWidth;
            item.outlineColor = outline->outlineColor;
        }
        // One item a submesh, drawn with the material of its slot (the last slot for the rest).
        const size_t parts = std::max<size_t>(mesh->submeshes.size(), 1);
        for (size_t s = 0; s < parts; ++s) {
            if (mesh->submeshes.empty()) {
                item.firstIndex = 0;
                item.indexCount = static_cast<uint32_t>(mesh->indices.size());
            } else {
                item.firstIndex = mesh->submeshes[s].firstIndex;
                item.indexCount = mesh->submeshes[s].indexCount;
            }
            const Material* m =
                materials.empty() ? nullptr : materials[std::min(s, materials.size() - 1)].Get();
            // A screen takes the first slot's colour, as it is drawn as one piece.
            item.look = CachedLook(item.screen && !materials.empty() ? materials[0].Get() : m);
            meshes.push_back(item);
        }
    }
}

}  // namespace engine
