#pragma once
// A content document read and checked completely, not yet built: the objects with their
// components already made and their fields read. References to components are already set;
// references to the file's objects (and their transforms) wait as links until the objects exist.
#include <chrono>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/JsonValues.h"
#include "engine/core/Component.h"

namespace engine::content {

struct PlannedComponent {
    std::unique_ptr<Component> component;
    bool enabled = true;
};

struct PlannedObject {
    std::string name;
    int layer = 0;
    bool active = true;
    int parent = -1;  // index of the parent in ScenePlan::objects, always lower than this one's
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    std::vector<PlannedComponent> components;
};

// A reference field that names an object of the document, or that object's transform.
struct ObjectLink {
    ObjectId owner;  // the component holding the field, checked before the field is touched
    void* ref;
    bool (*set)(void*, Object*);
    size_t object;  // index in ScenePlan::objects
    bool transform;
};

struct ScenePlan {
    std::vector<PlannedObject> objects;  // parents before children, each subtree in file order
    std::vector<ObjectLink> links;
};

struct PlanOptions {
    std::string file;         // the content path, or what a copy is called in messages
    bool isTemplate = false;  // one root object; {"template": file} names that root
    bool copy = false;        // made by the copier: live references, any enum number, names as labels
};

// Checks the whole document; on any problem logs each one and returns nullopt.
std::optional<ScenePlan> PlanDocument(const Json& doc, const PlanOptions& options);

class Planner;

// The same, a slice at a time: the objects, then their fields, until a deadline, so a large
// scene is planned over several frames. The document must outlive the planner.
class ScenePlanner {
  public:
    ScenePlanner(const Json& doc, PlanOptions options);
    ~ScenePlanner();
    ScenePlanner(const ScenePlanner&) = delete;
    ScenePlanner& operator=(const ScenePlanner&) = delete;

    // Plans until `deadline` has passed (one object at least); true once the document is planned
    // or refused.
    bool Advance(std::chrono::steady_clock::time_point deadline);
    // How far it got, 0 to 1.
    float progress() const;
    // Once Advance returned true: the plan, or nullopt after the problems were logged.
    std::optional<ScenePlan> Take();

  private:
    std::unique_ptr<Planner> planner_;
};

}  // namespace engine::content
