#include "engine/gl/SceneFrame.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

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

// What glm's matrix product, matrix-point product and vector length work out, term for term and
// so to the last bit, but always inline: the gather works them out for tens of thousands of pieces.
[[gnu::always_inline]] inline Matrix4x4 Multiply(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    const float *x = glm::value_ptr(a), *y = glm::value_ptr(b);
    float* out = glm::value_ptr(r);
    for (int c = 0; c < 4; ++c)
        for (int k = 0; k < 4; ++k)
            out[c * 4 + k] = x[k] * y[c * 4] + x[4 + k] * y[c * 4 + 1] + x[8 + k] * y[c * 4 + 2] +
                             x[12 + k] * y[c * 4 + 3];
    return r;
}

[[gnu::always_inline]] inline bool IsIdentity(const Matrix4x4& m) {
    static constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const float* x = glm::value_ptr(m);
    for (int k = 0; k < 16; ++k)
        if (x[k] != kIdentity[k]) return false;
    return true;
}

[[gnu::always_inline]] inline Vector3 Place(const Matrix4x4& m, const Vector3& p) {
    const float* x = glm::value_ptr(m);
    Vector3 r;
    for (int k = 0; k < 3; ++k) r[k] = (x[k] * p.x + x[4 + k] * p.y) + (x[8 + k] * p.z + x[12 + k]);
    return r;
}

[[gnu::always_inline]] inline float ColumnLength(const Matrix4x4& m, int c) {
    const float* x = glm::value_ptr(m) + c * 4;
    return std::sqrt(x[0] * x[0] + x[1] * x[1] + x[2] * x[2]);
}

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

namespace {

// One material's look and screen amount, read from the material.
template <typename Entry>
void ReadLook(const Material& material, const std::string& screenProperty, uint64_t frame, Entry& c) {
    c.version = material.version();
    c.look = LookOf(&material);
    c.hasScreen = !screenProperty.empty() && material.HasProperty(screenProperty);
    c.screenAmount = c.hasScreen ? std::clamp(material.GetFloat(screenProperty), 0.0f, 1.0f) : 0.0f;
    c.changedFrame = frame;
}

}  // namespace

const SceneFrame::Cached& SceneFrame::CachedEntry(const MaterialRef& ref) {
    static const Cached plain;
    const Material* material = ref.Get();
    if (!material) return plain;
    if (material == lastMaterial_ && lastLook_->version == material->version()) return *lastLook_;
    auto [it, made] = looks_.try_emplace(material);
    lastMaterial_ = material;
    lastLook_ = &it->second;
    Cached& c = it->second;
    if (made || c.version != material->version()) {
        ReadLook(*material, screenProperty_, frame_, c);
        c.alive = ref.shared();
    }
    return c;
}

void SceneFrame::RefreshLooks() {
    lastMaterial_ = nullptr;
    for (auto it = looks_.begin(); it != looks_.end();) {
        Cached& c = it->second;
        // No item points at the entry of a dead material: every renderer that drew with it has let
        // go of it, so their pieces are written again in this gather.
        if (c.alive.expired()) {
            it = looks_.erase(it);
            continue;
        }
        if (c.version != it->first->version()) ReadLook(*it->first, screenProperty_, frame_, c);
        ++it;
    }
}

bool SceneFrame::SlotsChanged(const Piece& piece) const {
    if (piece.slotCount > Piece::kSlots) return true;
    for (size_t k = 0; k < piece.slotCount; ++k)
        if (piece.slots[k]->changedFrame == frame_) return true;
    return false;
}

void SceneFrame::Relink(Piece& piece, PiecePlace& place, const Renderer& renderer) {
    const GameObject& object = renderer.gameObject();
    const DrawKind kind = renderer.drawKind();
    piece.renderer = &renderer;
    piece.object = &object;
    piece.id = renderer.Id();
    place.transform = &object.transform();
    place.hierarchy = object.transform().hierarchyStamp();
    piece.effect = kind == DrawKind::Line || kind == DrawKind::Trail || kind == DrawKind::Particles;
    piece.written = false;
    piece.hang = -1;
    const Animator* animator = object.GetComponentInParent<Animator>();
    if (!animator) return;
    auto [it, made] = bodyOf_.try_emplace(animator, static_cast<uint32_t>(bodies_.size()));
    if (made) {
        Body& b = bodies_.emplace_back();
        b.animator = animator;
        b.object = &animator->gameObject();
        b.transform = &b.object->transform();
    }
    piece.hang = HangOf(it->second, object.transform());
}

void SceneFrame::WriteItems(Piece& piece, PiecePlace& place, const Renderer& renderer, uint32_t first) {
    const Mesh& mesh = *piece.mesh;
    const auto& materials = renderer.sharedMaterials();
    const auto parts = static_cast<uint32_t>(std::max<size_t>(mesh.submeshes.size(), 1));
    if (meshes.size() < first + parts) meshes.resize(first + parts);
    bool screen = false;
    float screenAmount = 0.0f;
    for (const MaterialRef& m : materials)
        if (const Cached& c = CachedEntry(m); c.hasScreen) {
            screenAmount = c.screenAmount;
            screen = screenAmount > 0.0f;
            break;
        }
    piece.slotCount = static_cast<uint8_t>(std::min(materials.size(), Piece::kSlots + 1));
    for (size_t k = 0; k < std::min(materials.size(), Piece::kSlots); ++k)
        piece.slots[k] = &CachedEntry(materials[k]);
    // One item a submesh, drawn with the material of its slot (the last slot for the rest).
    for (uint32_t s = 0; s < parts; ++s) {
        MeshItem& item = meshes[first + s];
        if (mesh.submeshes.empty()) {
            item.firstIndex = 0;
            item.indexCount = static_cast<uint32_t>(mesh.indices.size());
        } else {
            item.firstIndex = mesh.submeshes[s].firstIndex;
            item.indexCount = mesh.submeshes[s].indexCount;
        }
        item.mesh = &mesh;
        item.layer = piece.layer;
        item.castShadows = piece.castShadows;
        item.screen = screen;
        item.screenAmount = screenAmount;
        item.outlineWidth = 0.0f;
        item.outlineColor = Color(1.0f);
        // A screen takes the first slot's colour, as it is drawn as one piece.
        item.look =
            materials.empty()
                ? &kPlainLook
                : &CachedEntry(materials[screen ? 0 : std::min<size_t>(s, materials.size() - 1)]).look;
    }
    piece.first = first;
    piece.count = parts;
    piece.slotsRevision = renderer.slotsRevision();
    place.meshCenter = mesh.bounds.center;
    place.meshReach = glm::length(mesh.bounds.extents);
    piece.worldStamp = piece.hangStamp = 0;  // the matrix is written next
    piece.outlined = false;
    piece.written = true;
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
    if (made) {
        hangs_.emplace_back();
        bodies_[body].hangs.push_back(index);
    }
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

bool SceneFrame::RefreshBody(Body& b, double time) {
    b.checkedFrame = frame_;
    const Animator& a = *b.animator;
    const Transform& at = *b.transform;
    const bool enabled = a.enabled() && b.object->activeInHierarchy();
    const uint64_t place = at.worldStamp();
    if (b.stamp != 0 && enabled == b.enabled && place == b.place &&
        (!enabled || (time == b.time && a.revision() == b.revision && a.speed == b.speed)))
        return false;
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
    return true;
}

void SceneFrame::RefreshBodies(double time) {
    for (size_t k = 0; k < bodies_.size(); ++k) {
        // The animators lie all over the heap: ask for those a few bodies ahead early.
        if (constexpr size_t kAhead = 4; k + kAhead < bodies_.size()) {
            const Body& next = bodies_[k + kAhead];
            __builtin_prefetch(next.animator);
            __builtin_prefetch(reinterpret_cast<const char*>(next.animator) + 64);
            __builtin_prefetch(reinterpret_cast<const char*>(next.object) + 48);
            next.transform->PrefetchWorld();
        }
        // Its joints at once, while the pose just worked out is still at hand.
        if (Body& b = bodies_[k]; RefreshBody(b, time))
            for (const int32_t h : b.hangs) Posed(h, time);
    }
}

const SceneFrame::Hang& SceneFrame::Posed(int32_t index, double time) {
    Hang& h = hangs_[static_cast<size_t>(index)];
    Body& b = bodies_[h.body];
    if (b.checkedFrame != frame_) RefreshBody(b, time);  // linked in this gather
    if (h.bodyStamp == b.stamp) return h;
    const Hang* above = nullptr;
    if (h.above >= 0) {
        const Hang& a = hangs_[static_cast<size_t>(h.above)];
        above = &(a.bodyStamp == b.stamp ? a : Posed(h.above, time));
    }
    const PoseFrame::Joint* j = h.joint >= 0 && static_cast<size_t>(h.joint) < b.pose.joints.size()
                                    ? &b.pose.joints[static_cast<size_t>(h.joint)]
                                    : nullptr;
    if (j && j->swung) {
        const Matrix4x4 pose = Multiply(above ? above->pose : b.pose.body, j->local);  // as ApplyJoint
        h.pose = pose;
        h.rest = IsIdentity(pose);
        if (!h.rest) h.drawn = Multiply(Multiply(b.at, pose), b.atInverse);
    } else if (above) {
        // A joint that does not swing draws as the one above it.
        h.pose = above->pose;
        h.rest = above->rest;
        h.drawn = above->drawn;
    } else {
        h.pose = b.pose.body;
        h.rest = !b.pose.posed || IsIdentity(h.pose);  // nothing posed leaves every joint at rest
        if (!h.rest) h.drawn = Multiply(Multiply(b.at, h.pose), b.atInverse);
    }
    h.bodyStamp = b.stamp;
    h.stamp = ++stamps_;
    return h;
}

void SceneFrame::Forget() {
    for (Piece& p : pieces_) p.written = false;
}

void SceneFrame::Gather(double time) {
    effects.clear();
    lights.clear();
    texts.clear();
    lastMaterial_ = nullptr;
    if (!Runtime::Exists()) {
        meshes.clear();
        Forget();
        return;
    }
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
        places_.clear();
        bodies_.clear();
        hangs_.clear();
        bodyOf_.clear();
        hangOf_.clear();
    }
    if (const std::string& screen = XraySettings::current().screenAmountProperty; screen != screenProperty_) {
        screenProperty_ = screen;
        looks_.clear();
        Forget();
    }
    RefreshBodies(time);
    const bool materialsChanged = Material::latestVersion() != materialVersion_;
    if (materialsChanged) {
        materialVersion_ = Material::latestVersion();
        RefreshLooks();
    }
    // Nothing moved anywhere: every transform's stamps are as the last gather read them.
    const bool moved = Transform::changeCount() != transformChanges_;
    transformChanges_ = Transform::changeCount();
    const bool outlines = Outline::enabledCount() > 0;
    const bool anySuspended = Scene::AnySuspended();
    if (pieces_.size() < renderers.size()) {
        pieces_.resize(renderers.size());
        places_.resize(renderers.size());
    }
    for (const Text* text : Text::allEnabled())
        if (text->gameObject().activeInHierarchy() && !text->gameObject().IsDestroying() &&
            !text->rectTransform() && !text->canvas())
            texts.push_back(text);
    for (const Light* light : Light::allEnabled())
        if (light->gameObject().activeInHierarchy() && !light->gameObject().IsDestroying())
            lights.push_back(light);

    uint32_t out = 0;  // items written or kept so far
    for (size_t i = 0; i < renderers.size(); ++i) {
        // The renderers and their objects lie all over the heap: ask for those a few pieces ahead
        // early.
        if (constexpr size_t kAhead = 16; i + kAhead < renderers.size()) {
            const char* next = reinterpret_cast<const char*>(renderers[i + kAhead]);
            __builtin_prefetch(next);
            __builtin_prefetch(next + 64);
            __builtin_prefetch(next + 128);
            const GameObject* ahead = pieces_[i + kAhead].object;
            // The whole object: its flags and its transform lie past its first line.
            __builtin_prefetch(ahead);
            __builtin_prefetch(reinterpret_cast<const char*>(ahead) + 64);
            __builtin_prefetch(reinterpret_cast<const char*>(ahead) + sizeof(GameObject) - 1);
            // Only a hint: the pointers may be stale, and are never read through here.
            if (moved && places_[i + kAhead].transform) places_[i + kAhead].transform->PrefetchWorld();
        }
        const Renderer* r = renderers[i];
        Piece& piece = pieces_[i];
        PiecePlace& place = places_[i];
        if (piece.renderer != r || piece.id != r->Id()) Relink(piece, place, *r);
        const GameObject& object = r->gameObject();
        // A scene waking or going to sleep over frames shows once it is whole, and not once it goes.
        if (!object.activeInHierarchy() || object.IsDestroying() ||
            (anySuspended && object.scene()->suspended())) {
            piece.written = false;
            continue;
        }
        if (piece.effect) {
            const auto& materials = r->sharedMaterials();
            effects.push_back(
                {r, object.layer(), CachedEntry(materials.empty() ? MaterialRef() : materials[0]).look});
            continue;
        }
        const Transform& transform = object.transform();
        if (moved && place.hierarchy != transform.hierarchyStamp()) Relink(piece, place, *r);
        const Mesh* mesh = r->drawnMesh();
        if (!mesh) {
            piece.written = false;
            continue;
        }
        if (!piece.written || piece.first != out || mesh != piece.mesh || object.layer() != piece.layer ||
            r->castShadows != piece.castShadows || r->slotsRevision() != piece.slotsRevision ||
            (materialsChanged && SlotsChanged(piece))) {
            piece.mesh = mesh;
            piece.layer = object.layer();
            piece.castShadows = r->castShadows;
            WriteItems(piece, place, *r, out);
        }
        MeshItem* items = meshes.data() + out;
        out += piece.count;

        if (const Outline* outline = outlines ? object.GetComponentInParent<Outline>() : nullptr;
            outline && outline->isActiveAndEnabled() && outline->outlineWidth > 0.0f) {
            if (!piece.outlined || items->outlineWidth != outline->outlineWidth ||
                items->outlineColor != outline->outlineColor)
                for (uint32_t k = 0; k < piece.count; ++k) {
                    items[k].outlineWidth = outline->outlineWidth;
                    items[k].outlineColor = outline->outlineColor;
                }
            piece.outlined = true;
        } else if (piece.outlined) {
            for (uint32_t k = 0; k < piece.count; ++k) {
                items[k].outlineWidth = 0.0f;
                items[k].outlineColor = Color(1.0f);
            }
            piece.outlined = false;
        }

        // The matrix as drawn: the nearest animator above adds its procedural pose, and the rig
        // joint the object hangs from its turn. Kept while neither the transform nor the pose moved.
        // The pass over the bodies posed every hang whose body moved; one linked or reset since
        // is posed now.
        const Hang* hang = piece.hang >= 0 ? &hangs_[static_cast<size_t>(piece.hang)] : nullptr;
        if (hang && hang->bodyStamp == 0) hang = &Posed(piece.hang, time);
        const uint64_t hangStamp = hang ? hang->stamp : 0;
        const uint64_t world = moved || piece.worldStamp == 0 ? transform.worldStamp() : piece.worldStamp;
        if (world == piece.worldStamp && hangStamp == piece.hangStamp) continue;
        if (world != piece.worldStamp) place.world = transform.localToWorldMatrix();
        piece.worldStamp = world;
        piece.hangStamp = hangStamp;
        const Matrix4x4 model = !hang || hang->rest ? place.world : Multiply(hang->drawn, place.world);
        const Vector3 center = Place(model, place.meshCenter);
        const float radius = place.meshReach * std::max({ColumnLength(model, 0), ColumnLength(model, 1),
                                                         ColumnLength(model, 2)});
        for (uint32_t k = 0; k < piece.count; ++k) {
            items[k].model = model;
            items[k].boundsCenter = center;
            items[k].boundsRadius = radius;
        }
    }
    meshes.resize(out);
    // Pieces past the end let go of their items: a renderer listed there again writes them anew.
    for (size_t i = renderers.size(); i < walked_ && i < pieces_.size(); ++i) pieces_[i].written = false;
    walked_ = renderers.size();
}

}  // namespace engine
