#include "engine/gl/SceneFrame.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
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
    if (material == lastMaterial_ && lastLook_->version == material->version()) return *lastLook_;
    auto [it, made] = looks_.try_emplace(material);
    lastMaterial_ = material;
    lastLook_ = &it->second;
    if (made || it->second.version != material->version()) {
        Cached& c = it->second;
        c.version = material->version();
        c.look = LookOf(material);
        c.hasScreen = !screenProperty_.empty() && material->HasProperty(screenProperty_);
        c.screenAmount = c.hasScreen ? std::clamp(material->GetFloat(screenProperty_), 0.0f, 1.0f) : 0.0f;
    }
    return it->second;
}

void SceneFrame::Relink(Piece& piece, const Renderer& renderer) {
    const GameObject& object = renderer.gameObject();
    piece.renderer = &renderer;
    piece.id = renderer.Id();
    piece.object = &object;
    piece.transform = &object.transform();
    piece.hierarchy = object.transform().hierarchyStamp();
    piece.hang = -1;
    piece.world = 0;
    const Animator* animator = object.GetComponentInParent<Animator>();
    if (!animator) return;
    auto [it, made] = bodyOf_.try_emplace(animator, static_cast<uint32_t>(bodies_.size()));
    if (made) bodies_.emplace_back().animator = animator;
    piece.hang = HangOf(it->second, object.transform());
}

int32_t SceneFrame::HangOf(uint32_t body, const Transform& from) {
    const GameObject& bodyObject = bodies_[body].animator->gameObject();
    const PoseTable& table = PoseTable::current();
    // The nearest joint at or above `from`, or the body itself.
    const Transform* t = &from;
    int joint = -1;
    while (t && &t->gameObject() != &bodyObject && (joint = table.JointIndex(t->gameObject().name())) < 0)
        t = t->parent();
    if (!t) t = &bodyObject.transform();
    const HangKey key{body, t->gameObject().Id()};
    auto [it, made] = hangOf_.try_emplace(key, static_cast<int32_t>(hangs_.size()));
    const int32_t index = it->second;
    if (!made && hangs_[static_cast<size_t>(index)].hierarchy == t->hierarchyStamp()) return index;
    if (made) hangs_.emplace_back();
    // The joint above first: linking it may add hangs.
    const int32_t above = joint >= 0 && t->parent() ? HangOf(body, *t->parent()) : -1;
    Hang& h = hangs_[static_cast<size_t>(index)];
    h = {};
    h.body = body;
    h.above = above;
    h.joint = above >= 0 ? joint : -1;
    h.object = key.object;
    h.hierarchy = t->hierarchyStamp();
    return index;
}

const SceneFrame::Hang& SceneFrame::Posed(int32_t index, double time) {
    Hang& h = hangs_[static_cast<size_t>(index)];
    Body& b = bodies_[h.body];
    if (b.checkedFrame != frame_) {
        b.checkedFrame = frame_;
        const Animator& a = *b.animator;
        const Transform& at = a.transform();
        const bool enabled = a.isActiveAndEnabled();
        const uint64_t place = at.worldStamp();
        if (b.stamp == 0 || enabled != b.enabled || place != b.place ||
            (enabled && (time != b.time || a.revision() != b.revision || a.speed != b.speed))) {
            b.enabled = enabled;
            b.place = place;
            b.time = time;
            b.revision = a.revision();
            b.speed = a.speed;
            if (enabled) {
                PoseTable::current().Evaluate(a, time, b.pose);
            } else {
                b.pose.posed = false;
                b.pose.body = Matrix4x4(1.0f);
                for (PoseFrame::Joint& j : b.pose.joints) j.swung = false;
            }
            b.at = at.localToWorldMatrix();
            b.atInverse = at.worldToLocalMatrix();
            b.stamp = ++stamps_;
        }
    }
    if (h.bodyStamp == b.stamp) return h;
    Matrix4x4 pose = h.above >= 0 ? Posed(h.above, time).pose : b.pose.body;
    if (h.joint >= 0) PoseTable::current().ApplyJoint(b.pose, h.joint, pose);
    h.pose = pose;
    h.rest = pose == Matrix4x4(1.0f);
    if (!h.rest) h.drawn = b.at * pose * b.atInverse;
    h.bodyStamp = b.stamp;
    h.stamp = ++stamps_;
    return h;
}

// The world matrix as drawn: the nearest animator above adds its procedural pose, and the rig
// joint the object hangs from its turn.
const Matrix4x4& SceneFrame::DrawnMatrix(Piece& piece, const Transform& transform, double time) {
    const Hang* hang = piece.hang >= 0 ? &Posed(piece.hang, time) : nullptr;
    const uint64_t world = transform.worldStamp(), hangStamp = hang ? hang->stamp : 0;
    if (world == piece.world && hangStamp == piece.hangStamp) return piece.model;
    piece.world = world;
    piece.hangStamp = hangStamp;
    piece.model =
        !hang || hang->rest ? transform.localToWorldMatrix() : hang->drawn * transform.localToWorldMatrix();
    return piece.model;
}

void SceneFrame::Gather(double time) {
    meshes.clear();
    effects.clear();
    lights.clear();
    texts.clear();
    // Dead materials' entries are dropped once they far outnumber what is drawn (a reused address
    // has another version, so a stale entry is never taken).
    if (looks_.size() > 4096 + 2 * (meshes.capacity() + effects.capacity())) looks_.clear();
    lastMaterial_ = nullptr;
    if (!Runtime::Exists()) return;
    ++frame_;
    const std::vector<Renderer*>& renderers = Renderer::allEnabled();
    // Which animator and joint each piece hangs from is linked again when an animator comes or
    // goes or the rig changes; joints of pieces long gone are dropped once they far outnumber the
    // pieces.
    if (Animator::population() != population_ || PoseTable::current().revision() != rig_ ||
        hangs_.size() > 1024 + 4 * renderers.size()) {
        population_ = Animator::population();
        rig_ = PoseTable::current().revision();
        pieces_.clear();
        bodies_.clear();
        hangs_.clear();
        bodyOf_.clear();
        hangOf_.clear();
    }
    if (pieces_.size() < renderers.size()) pieces_.resize(renderers.size());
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
        lastMaterial_ = nullptr;
    }
    for (size_t i = 0; i < renderers.size(); ++i) {
        // The pieces' objects lie all over the heap: ask for those a few pieces ahead early.
        if (constexpr size_t kAhead = 8; i + kAhead < renderers.size()) {
            const Piece& next = pieces_[i + kAhead];
            __builtin_prefetch(renderers[i + kAhead]);
            __builtin_prefetch(next.object);
            if (next.transform) next.transform->PrefetchWorld();
            // The renderer asked for before is there by now: ask for its material list.
            __builtin_prefetch(renderers[i + kAhead / 2]->sharedMaterials().data());
        }
        const Renderer* r = renderers[i];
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
        Piece& piece = pieces_[i];
        const Transform& transform = object.transform();
        if (piece.renderer != r || piece.id != r->Id() || piece.hierarchy != transform.hierarchyStamp())
            Relink(piece, *r);
        item.model = DrawnMatrix(piece, transform, time);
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
