#include "engine/content/ObjectJson.h"

#include <fmt/format.h>

#include <map>
#include <set>
#include <unordered_map>

#include "engine/base/MathUtil.h"
#include "engine/content/FieldWriter.h"
#include "engine/content/TemplateCache.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

namespace content {
namespace {

uint64_t Key(ObjectId id) {
    return (static_cast<uint64_t>(id.index) << 32) | id.generation;
}

std::string PathOf(const GameObject& o) {
    std::string path = o.name();
    for (const Transform* t = o.transform().parent(); t; t = t->parent()) path = t->name() + "/" + path;
    return path;
}

class TreeWriter final : public RefNamer {
  public:
    TreeWriter(const GameObject& root, bool copy) : copy_(copy) {
        Collect(root);
        std::set<std::string> used;
        for (size_t i = 0; i < objects_.size(); ++i) {
            std::string id = std::to_string(i);
            if (!copy_) {
                id = objects_[i]->name();
                for (int n = 2; used.contains(id); ++n) id = fmt::format("{}#{}", objects_[i]->name(), n);
            }
            used.insert(id);
            ids_.push_back(id);
            index_[Key(objects_[i]->Id())] = i;
            std::map<std::string_view, int> seen;  // components of each type so far
            const auto& components = objects_[i]->components();
            for (size_t k = 1; k < components.size(); ++k) {
                const int n = ++seen[components[k]->TypeName()];
                std::string cid;
                if (copy_)
                    cid = fmt::format("{}.{}", i, k);
                else if (n > 1)
                    cid = fmt::format("{}/{}#{}", id, components[k]->TypeName(), n);
                componentIds_[Key(components[k]->Id())] = std::move(cid);
            }
        }
    }

    Json Document() {
        Json objects = Json::array();
        FieldWriter fields(*this, copy_);
        for (size_t i = 0; i < objects_.size(); ++i) {
            GameObject& o = *objects_[i];
            const Transform& t = o.transform();
            Json j = Json::object();
            j["id"] = ids_[i];
            if (copy_ || o.name() != ids_[i]) j["name"] = o.name();
            if (i > 0) j["parent"] = ids_[index_.at(Key(t.parent()->gameObject().Id()))];
            if (o.layer() != 0) j["layer"] = o.layer();
            if (!o.activeSelf()) j["active"] = false;
            if (t.localPosition() != glm::vec3(0.0f)) j["position"] = Floats(&t.localPosition()[0], 3);
            if (t.localRotation() != glm::quat(1, 0, 0, 0)) {
                const glm::quat q = t.localRotation();
                if (copy_)
                    j["rotation"] = Json{{"quat", Json::array({q.x, q.y, q.z, q.w})}};
                else
                    j["rotation"] = Floats(&EulerAngles(q)[0], 3);
            }
            if (t.localScale() != glm::vec3(1.0f)) j["scale"] = Floats(&t.localScale()[0], 3);
            Json components = Json::array();
            for (size_t k = 1; k < o.components().size(); ++k) {
                Component& c = *o.components()[k];
                Json cj = Json::object();
                cj["type"] = std::string(c.TypeName());
                if (const std::string& cid = componentIds_.at(Key(c.Id())); !cid.empty()) cj["id"] = cid;
                if (auto* b = dynamic_cast<Behaviour*>(&c); b && !b->enabled()) cj["enabled"] = false;
                Json f = fields.Write([&c](FieldVisitor& v) { c.VisitFields(v); });
                if (!f.empty()) cj["fields"] = std::move(f);
                components.push_back(std::move(cj));
            }
            if (!components.empty()) j["components"] = std::move(components);
            objects.push_back(std::move(j));
        }
        return Json{{"objects", std::move(objects)}};
    }

    Json Name(Object& target) override {
        auto* component = dynamic_cast<Component*>(&target);
        GameObject& owner = component ? component->gameObject() : static_cast<GameObject&>(target);
        const bool isTransform = component && component == &owner.transform();
        if (const auto at = index_.find(Key(owner.Id())); at != index_.end()) {
            const std::string& oid = ids_[at->second];
            if (!component) return Json{{"object", oid}};
            if (isTransform) return Json{{"object", oid}, {"component", "Transform"}};
            const std::string& cid = componentIds_.at(Key(component->Id()));
            if (!cid.empty()) return Json{{"component", cid}};
            return Json{{"object", oid}, {"component", std::string(component->TypeName())}};
        }
        if (copy_) return Json{{"live", Json::array({target.Id().index, target.Id().generation})}};
        Json j = Json::object();
        if (const std::optional<std::string> path = TemplatePathOf(owner))
            j["template"] = *path;
        else
            j["outside"] = (owner.scene() ? owner.scene()->name() : std::string()) + ":" + PathOf(owner);
        if (component) j["component"] = std::string(component->TypeName());
        return j;
    }

  private:
    void Collect(const GameObject& o) {
        objects_.push_back(const_cast<GameObject*>(&o));
        for (const Transform* child : o.transform().children()) Collect(child->gameObject());
    }
    Json Floats(const float* v, int n) const {
        Json a = Json::array();
        for (int i = 0; i < n; ++i) a.push_back(FloatJson(v[i], copy_));
        return a;
    }

    bool copy_;
    std::vector<GameObject*> objects_;  // the tree, parents first
    std::vector<std::string> ids_;
    std::unordered_map<uint64_t, size_t> index_;
    // Each component's id in the document; empty where its object and type name it.
    std::unordered_map<uint64_t, std::string> componentIds_;
};

}  // namespace

Json CopyJson(const GameObject& root) {
    return TreeWriter(root, true).Document();
}

}  // namespace content

nlohmann::ordered_json ToJson(const GameObject& root) {
    return content::TreeWriter(root, false).Document();
}

}  // namespace engine
