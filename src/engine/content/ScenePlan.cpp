#include "engine/content/ScenePlan.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "engine/content/ContentFiles.h"
#include "engine/content/FieldReader.h"
#include "engine/content/FileProblems.h"
#include "engine/content/TemplateCache.h"
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace engine::content {

namespace {

constexpr std::string_view kRefForms =
    R"(a reference: null, {"object": id}, {"object": id, "component": type}, {"component": id}, )"
    R"({"template": path} or {"template": path, "component": type})";

std::string BadRef(const Json& value) {
    return fmt::format("expected {}, got {}", kRefForms, Describe(value));
}

}  // namespace

// One entry of "objects", in file order.
struct PlanEntry {
    bool valid = false;
    std::string label;  // how messages name the object
    std::string parentId;
    bool hasParent = false;
    int parent = -1;  // entry index
    PlannedObject object;
    std::vector<const Json*> fields;  // per component, null where the file gives none
    size_t planIndex = 0;
};

class Planner final : public RefResolver {
  public:
    Planner(const Json& doc, PlanOptions options)
        : doc_(doc), options_(std::move(options)), problems_(options_.file) {}

    // One slice, as ScenePlanner::Advance.
    bool Advance(std::chrono::steady_clock::time_point deadline);
    float progress() const;
    std::optional<ScenePlan> Take();
    std::string Resolve(const Json& value, const RefField& field) override;

  private:
    // Each phase goes an item at a time, so a slice ends close to its deadline.
    enum class Phase { Start, Objects, Parents, Loops, Children, Order, Fields, Assemble, Free, Done };
    bool Begin();
    void ReadFieldsOf(PlanEntry& e, FieldReader& reader);
    void ReadObject(size_t index, const Json& j);
    void ReadComponent(PlanEntry& e, size_t index, const Json& j);
    void ResolveParent(PlanEntry& e);
    void WalkUp(size_t i);
    void StartOrder();
    void OrderOne();
    void FinishOrder();
    void StartFields();
    std::string ToObject(size_t entry, std::string_view shownAs, const Json* component, const RefField& f);
    std::string ToTemplate(const Json& path, const Json* component, const RefField& f);
    void Link(size_t entry, bool transform, const RefField& f) {
        links_.push_back({owner_, f.ref, f.set, entry, transform});
    }

    const Json& doc_;
    const PlanOptions options_;
    FileProblems problems_;
    Phase phase_ = Phase::Start;
    const Json* objects_ = nullptr;
    size_t next_ = 0;  // the next object (Objects) or entry (Fields)
    std::optional<FieldReader> reader_;
    std::vector<PlanEntry> entries_;
    std::unordered_map<std::string, size_t> objectIds_;
    static constexpr size_t kNone = SIZE_MAX;
    struct ComponentAt {
        size_t entry;
        size_t index;  // kNone when its type is unknown (already reported)
    };
    size_t EntryIndex(const PlanEntry& e) const { return static_cast<size_t>(&e - entries_.data()); }
    std::unordered_map<std::string, ComponentAt> componentIds_;
    std::vector<size_t> order_;  // entry indices, parents first
    int rootEntry_ = -1;         // the single root of a template
    std::vector<ObjectLink> links_;
    // Scratch of the parent checks and the ordering, kept between slices.
    enum : char { kNew, kWalking, kDone };
    std::vector<char> walkState_;
    std::vector<size_t> walk_;
    bool loops_ = false;
    std::vector<std::vector<size_t>> children_;
    std::vector<size_t> roots_, stack_;
    ScenePlan plan_;
    ObjectId owner_;
    const std::string* ownerLabel_ = nullptr;
};

bool Planner::Begin() {
    if (!doc_.is_object()) {
        problems_.Add(fmt::format(R"(expected an object with "objects", got {})", Describe(doc_)));
        return false;
    }
    for (const auto& [key, value] : doc_.items())
        if (key != "objects") problems_.Add({}, key, "unknown field");
    const auto objects = doc_.find("objects");
    if (objects == doc_.end() || !objects->is_array()) {
        problems_.Add(
            {}, "objects",
            objects == doc_.end() ? "missing" : "expected an array of objects, got " + Describe(*objects));
        return false;
    }
    objects_ = &*objects;
    // Growing a table rehashes it whole, in one slice: a large scene's would take a frame.
    entries_.reserve(objects->size());
    objectIds_.reserve(objects->size());
    componentIds_.reserve(objects->size());
    return true;
}

bool Planner::Advance(std::chrono::steady_clock::time_point deadline) {
    auto due = [deadline] { return std::chrono::steady_clock::now() >= deadline; };
    if (phase_ == Phase::Start) {
        if (!Begin()) {
            phase_ = Phase::Done;
            return true;
        }
        phase_ = Phase::Objects;
    }
    // Every phase below takes one item, then another while the slice lasts.
    while (phase_ != Phase::Done) {
        switch (phase_) {
            case Phase::Objects:
                if (next_ < objects_->size()) {
                    entries_.emplace_back();
                    ReadObject(next_, (*objects_)[next_]);
                    ++next_;
                } else {
                    phase_ = Phase::Parents;
                    next_ = 0;
                }
                break;
            case Phase::Parents:
                if (next_ < entries_.size()) {
                    ResolveParent(entries_[next_++]);
                } else {
                    phase_ = Phase::Loops;
                    next_ = 0;
                    walkState_.assign(entries_.size(), kNew);
                }
                break;
            case Phase::Loops:
                if (next_ < entries_.size()) {
                    WalkUp(next_++);
                } else if (loops_) {
                    StartFields();
                } else {
                    phase_ = Phase::Children;
                    next_ = 0;
                    children_.resize(entries_.size());
                }
                break;
            case Phase::Children:
                if (next_ < entries_.size()) {
                    const PlanEntry& e = entries_[next_];
                    if (e.valid)
                        (e.parent < 0 ? roots_ : children_[static_cast<size_t>(e.parent)]).push_back(next_);
                    ++next_;
                } else {
                    StartOrder();
                }
                break;
            case Phase::Order:
                if (!stack_.empty())
                    OrderOne();
                else
                    FinishOrder();
                break;
            case Phase::Fields:
                if (next_ < entries_.size()) {
                    ReadFieldsOf(entries_[next_], *reader_);
                    ++next_;
                } else if (problems_.count() > 0) {
                    phase_ = Phase::Done;  // nothing to take
                } else {
                    phase_ = Phase::Assemble;
                    next_ = 0;
                    plan_.objects.reserve(order_.size());
                }
                break;
            case Phase::Assemble:
                if (next_ < order_.size()) {
                    PlanEntry& entry = entries_[order_[next_++]];
                    entry.object.parent =
                        entry.parent < 0
                            ? -1
                            : static_cast<int>(entries_[static_cast<size_t>(entry.parent)].planIndex);
                    plan_.objects.push_back(std::move(entry.object));
                } else {
                    for (ObjectLink& link : links_) link.object = entries_[link.object].planIndex;
                    plan_.links = std::move(links_);
                    phase_ = Phase::Free;
                }
                break;
            case Phase::Free:
                // What only the checks needed goes a piece at a time too: at once it costs as much
                // as a slice of reading.
                if (!entries_.empty() || !objectIds_.empty() || !componentIds_.empty() ||
                    !children_.empty()) {
                    if (!entries_.empty()) entries_.pop_back();
                    if (!children_.empty()) children_.pop_back();
                    if (!objectIds_.empty()) objectIds_.erase(objectIds_.begin());
                    if (!componentIds_.empty()) componentIds_.erase(componentIds_.begin());
                } else {
                    phase_ = Phase::Done;
                }
                break;
            case Phase::Start:
            case Phase::Done:
                break;
        }
        if (phase_ != Phase::Done && due()) return false;
    }
    return true;
}

float Planner::progress() const {
    if (phase_ == Phase::Done) return 1.0f;
    if (!objects_ || objects_->empty()) return 0.0f;
    const float n = static_cast<float>(objects_->size());
    switch (phase_) {
        case Phase::Objects:
            return 0.4f * static_cast<float>(next_) / n;
        case Phase::Fields:
            return 0.5f + 0.4f * static_cast<float>(next_) / n;
        case Phase::Assemble:
            return 0.9f + 0.05f * static_cast<float>(next_) / n;
        case Phase::Free:
            return 0.95f;
        default:
            return 0.4f + 0.1f * static_cast<float>(order_.size()) / n;
    }
}

std::optional<ScenePlan> Planner::Take() {
    if (phase_ != Phase::Done || problems_.count() > 0) return std::nullopt;
    return std::move(plan_);
}

void Planner::ReadObject(size_t index, const Json& j) {
    PlanEntry& e = entries_[index];
    if (!j.is_object()) {
        problems_.Add(fmt::format("objects[{}]", index), {}, "expected an object, got " + Describe(j));
        return;
    }
    e.valid = true;
    const auto id = j.find("id");
    const auto name = j.find("name");
    const bool hasId = id != j.end() && id->is_string() && !id->get_ref<const std::string&>().empty();
    const bool hasName = name != j.end() && name->is_string();
    if (hasName && (options_.copy || !hasId))
        e.label = name->get<std::string>();
    else if (hasId)
        e.label = id->get<std::string>();
    else
        e.label = fmt::format("objects[{}]", index);
    e.object.name = hasName ? name->get<std::string>() : hasId ? id->get<std::string>() : "GameObject";

    auto read = [&](std::string_view key, const Json& value, auto& out) {
        if (std::string problem = Read(value, out); !problem.empty()) problems_.Add(e.label, key, problem);
    };
    for (const auto& [key, value] : j.items()) {
        if (key == "id") {
            if (!hasId) {
                problems_.Add(e.label, key, "expected a non-empty string, got " + Describe(value));
            } else if (!objectIds_.emplace(value.get<std::string>(), index).second) {
                problems_.Add(e.label, key, "another object of this file has the same id");
            }
        } else if (key == "name") {
            read(key, value, e.object.name);
        } else if (key == "layer") {
            int layer = 0;
            if (!Read(value, layer).empty() || layer < 0 || layer > 31)
                problems_.Add(e.label, key, "expected a layer from 0 to 31, got " + Describe(value));
            e.object.layer = layer;
        } else if (key == "active") {
            read(key, value, e.object.active);
        } else if (key == "parent") {
            e.hasParent = true;
            read(key, value, e.parentId);
        } else if (key == "position") {
            read(key, value, e.object.position);
        } else if (key == "rotation") {
            read(key, value, e.object.rotation);
        } else if (key == "scale") {
            read(key, value, e.object.scale);
        } else if (key == "components") {
            if (!value.is_array()) {
                problems_.Add(e.label, key, "expected an array of components, got " + Describe(value));
                continue;
            }
            for (size_t k = 0; k < value.size(); ++k) ReadComponent(e, k, value[k]);
        } else {
            problems_.Add(e.label, key, "unknown field");
        }
    }
}

void Planner::ReadComponent(PlanEntry& e, size_t index, const Json& j) {
    const std::string at = fmt::format("components[{}]", index);
    if (!j.is_object()) {
        problems_.Add(e.label, at, "expected an object with a \"type\", got " + Describe(j));
        return;
    }
    std::unique_ptr<Component> component;
    const auto type = j.find("type");
    if (type == j.end()) {
        problems_.Add(e.label, at + ".type", "missing");
    } else if (!type->is_string()) {
        problems_.Add(e.label, at + ".type", "expected a type name, got " + Describe(*type));
    } else if (*type == "Transform") {
        problems_.Add(e.label, at + ".type",
                      "every object has its Transform; set position, rotation and scale on the object");
    } else if (component = ComponentRegistry::Create(type->get_ref<const std::string&>()); !component) {
        problems_.Add(e.label, at + ".type", fmt::format("unknown component type {}", Describe(*type)));
    }
    PlannedComponent planned;
    const Json* fields = nullptr;
    for (const auto& [key, value] : j.items()) {
        const std::string field = at + "." + key;
        if (key == "type") continue;
        if (key == "id") {
            if (!value.is_string() || value.get_ref<const std::string&>().empty())
                problems_.Add(e.label, field, "expected a non-empty string, got " + Describe(value));
            else if (!componentIds_
                          .emplace(value.get<std::string>(),
                                   ComponentAt{EntryIndex(e), component ? e.object.components.size() : kNone})
                          .second)
                problems_.Add(e.label, field, "another component of this file has the same id");
        } else if (key == "enabled") {
            if (std::string problem = Read(value, planned.enabled); !problem.empty())
                problems_.Add(e.label, field, problem);
            else if (component && !dynamic_cast<Behaviour*>(component.get()))
                problems_.Add(
                    e.label, field,
                    fmt::format("{} is not a behaviour and cannot be disabled", component->TypeName()));
        } else if (key == "fields") {
            if (!value.is_object())
                problems_.Add(e.label, field, "expected an object of fields, got " + Describe(value));
            else
                fields = &value;
        } else {
            problems_.Add(e.label, field, "unknown field");
        }
    }
    if (!component) return;
    planned.component = std::move(component);
    e.object.components.push_back(std::move(planned));
    e.fields.push_back(fields);
}

void Planner::ResolveParent(PlanEntry& e) {
    if (!e.valid || !e.hasParent || e.parentId.empty()) return;
    const auto it = objectIds_.find(e.parentId);
    if (it == objectIds_.end())
        problems_.Add(e.label, "parent", fmt::format("no object '{}' in this file", e.parentId));
    else
        e.parent = static_cast<int>(it->second);
}

// Walks up from object i; meeting an object of the current walk means a loop.
void Planner::WalkUp(size_t i) {
    walk_.clear();
    int at = static_cast<int>(i);
    while (at >= 0 && walkState_[static_cast<size_t>(at)] == kNew) {
        walkState_[static_cast<size_t>(at)] = kWalking;
        walk_.push_back(static_cast<size_t>(at));
        at = entries_[static_cast<size_t>(at)].parent;
    }
    if (at >= 0 && walkState_[static_cast<size_t>(at)] == kWalking) {
        loops_ = true;
        std::string chain;
        auto from = std::find(walk_.begin(), walk_.end(), static_cast<size_t>(at));
        for (auto w = from; w != walk_.end(); ++w) chain += entries_[*w].label + " > ";
        PlanEntry& e = entries_[static_cast<size_t>(at)];
        problems_.Add(e.label, "parent", "parents form a loop: " + chain + e.label);
    }
    for (size_t w : walk_) walkState_[w] = kDone;
}

void Planner::StartOrder() {
    phase_ = Phase::Order;
    stack_.assign(roots_.rbegin(), roots_.rend());
}

// Parents first, each subtree in file order.
void Planner::OrderOne() {
    const size_t e = stack_.back();
    stack_.pop_back();
    entries_[e].planIndex = order_.size();
    order_.push_back(e);
    stack_.insert(stack_.end(), children_[e].rbegin(), children_[e].rend());
}

void Planner::FinishOrder() {
    if (options_.isTemplate) {
        if (roots_.size() == 1)
            rootEntry_ = static_cast<int>(roots_[0]);
        else
            problems_.Add(
                {}, "objects",
                fmt::format("a template holds exactly one root object, this file has {}", roots_.size()));
    }
    StartFields();
}

void Planner::StartFields() {
    phase_ = Phase::Fields;
    next_ = 0;
    reader_.emplace(
        *this,
        [this](const std::string& field, const std::string& message) {
            problems_.Add(*ownerLabel_, field, message);
        },
        options_.copy);
}

void Planner::ReadFieldsOf(PlanEntry& e, FieldReader& reader) {
    for (size_t k = 0; k < e.object.components.size(); ++k) {
        if (!e.fields[k]) continue;
        Component* c = e.object.components[k].component.get();
        owner_ = c->Id();
        ownerLabel_ = &e.label;
        reader.Read(*e.fields[k], c->TypeName(), [c](FieldVisitor& v) { c->VisitFields(v); });
    }
}

std::string Planner::Resolve(const Json& value, const RefField& f) {
    if (!value.is_object() || value.empty()) return BadRef(value);
    for (const auto& [key, v] : value.items())
        if (key != "object" && key != "component" && key != "template" && !(options_.copy && key == "live"))
            return BadRef(value);
    auto get = [&value](const char* key) -> const Json* {
        const auto it = value.find(key);
        return it == value.end() ? nullptr : &*it;
    };
    const Json* object = get("object");
    const Json* component = get("component");
    const Json* path = get("template");
    if (const Json* live = get("live")) {
        // A copy's reference to something outside the copied tree: the same target.
        if (value.size() != 1 || !live->is_array() || live->size() != 2 || !(*live)[0].is_number_unsigned() ||
            !(*live)[1].is_number_unsigned())
            return BadRef(value);
        const ObjectId id{(*live)[0].get<uint32_t>(), (*live)[1].get<uint32_t>()};
        f.set(f.ref, Object::Resolve(id));
        return {};
    }
    if (path) {
        if (object) return BadRef(value);
        return ToTemplate(*path, component, f);
    }
    if (object) {
        if (!object->is_string()) return BadRef(value);
        const std::string& id = object->get_ref<const std::string&>();
        const auto it = objectIds_.find(id);
        if (it == objectIds_.end()) return fmt::format("no object '{}' in this file", id);
        return ToObject(it->second, fmt::format("object '{}'", id), component, f);
    }
    if (!component->is_string()) return BadRef(value);
    const std::string& id = component->get_ref<const std::string&>();
    const auto it = componentIds_.find(id);
    if (it == componentIds_.end()) return fmt::format("no component '{}' in this file", id);
    if (it->second.index == kNone) return {};
    Component* target = entries_[it->second.entry].object.components[it->second.index].component.get();
    if (!f.set(f.ref, target))
        return fmt::format("component '{}' is a {}, not a {}", id, target->TypeName(), f.typeName);
    return {};
}

std::string Planner::ToObject(size_t entry, std::string_view shownAs, const Json* component,
                              const RefField& f) {
    PlanEntry& target = entries_[entry];
    if (!component) {
        if (f.typeName == GameObject::kTypeName) {
            Link(entry, false, f);
            return {};
        }
        if (f.typeName == Transform::kTypeName) {
            Link(entry, true, f);
            return {};
        }
        for (PlannedComponent& pc : target.object.components)
            if (f.set(f.ref, pc.component.get())) return {};
        return fmt::format("{} has no {} component", shownAs, f.typeName);
    }
    if (!component->is_string())
        return fmt::format("expected a component type name, got {}", Describe(*component));
    const std::string& type = component->get_ref<const std::string&>();
    if (type == Transform::kTypeName) {
        if (f.typeName != Transform::kTypeName)
            return fmt::format("the Transform of {} is not a {}", shownAs, f.typeName);
        Link(entry, true, f);
        return {};
    }
    for (PlannedComponent& pc : target.object.components) {
        if (pc.component->TypeName() != type) continue;
        if (!f.set(f.ref, pc.component.get()))
            return fmt::format("the {} of {} is not a {}", type, shownAs, f.typeName);
        return {};
    }
    return fmt::format("{} has no {} component", shownAs, type);
}

std::string Planner::ToTemplate(const Json& path, const Json* component, const RefField& f) {
    if (!path.is_string()) return fmt::format("expected a template path, got {}", Describe(path));
    std::string problem;
    const std::optional<std::string> normal = NormalizePath(path.get_ref<const std::string&>(), problem);
    if (!normal) return problem;
    const std::string shownAs = fmt::format("template '{}'", *normal);
    if (options_.isTemplate && *normal == options_.file) {
        if (rootEntry_ < 0) return shownAs + " has no single root object to refer to";
        return ToObject(static_cast<size_t>(rootEntry_), shownAs, component, f);
    }
    GameObject* root = LoadTemplateRoot(*normal, problem);
    if (!root) return problem;
    if (!component) {
        Object* target = f.pick(*root);
        if (!target) return fmt::format("{} has no {} on its root", shownAs, f.typeName);
        f.set(f.ref, target);
        return {};
    }
    if (!component->is_string())
        return fmt::format("expected a component type name, got {}", Describe(*component));
    const std::string& type = component->get_ref<const std::string&>();
    Component* target = nullptr;
    for (const auto& c : root->components())
        if (c->TypeName() == type) {
            target = c.get();
            break;
        }
    if (!target) return fmt::format("{} has no {} component on its root", shownAs, type);
    if (!f.set(f.ref, target)) return fmt::format("the {} of {} is not a {}", type, shownAs, f.typeName);
    return {};
}

std::optional<ScenePlan> PlanDocument(const Json& doc, const PlanOptions& options) {
    Planner planner(doc, options);
    planner.Advance(std::chrono::steady_clock::time_point::max());
    return planner.Take();
}

ScenePlanner::ScenePlanner(const Json& doc, PlanOptions options)
    : planner_(std::make_unique<Planner>(doc, std::move(options))) {}

ScenePlanner::~ScenePlanner() = default;

bool ScenePlanner::Advance(std::chrono::steady_clock::time_point deadline) {
    return planner_->Advance(deadline);
}

float ScenePlanner::progress() const {
    return planner_->progress();
}

std::optional<ScenePlan> ScenePlanner::Take() {
    return planner_->Take();
}

}  // namespace engine::content
