#pragma once
// Builds a checked plan into live objects, a few at a time if asked, with their lifecycle held
// until Release: nothing wakes while a scene or a copy is half built.
#include <chrono>
#include <cstddef>
#include <vector>

#include "engine/content/ScenePlan.h"
#include "engine/core/GameObject.h"

namespace engine {
class Scene;
}

namespace engine::content {

class SceneBuild {
  public:
    // Roots go under `parent` when given, else into `scene` (null: the active scene).
    SceneBuild(ScenePlan plan, Scene* scene, Transform* parent = nullptr);

    // Builds up to `budget` more objects; once the last one exists, sets the references to the
    // plan's objects. Returns the number built now.
    size_t Step(size_t budget);
    // The same, stopping also once `deadline` has passed (after one object, or a few references,
    // at least): the references may then take later steps.
    size_t Step(size_t budget, std::chrono::steady_clock::time_point deadline);
    bool done() const { return next_ == plan_.objects.size() && linked_ == plan_.links.size(); }
    size_t total() const { return plan_.objects.size(); }
    size_t built() const { return next_; }

    // Object i of the plan (parents first), once built; null if it was destroyed meanwhile.
    GameObject* object(size_t i) const { return i < objects_.size() ? objects_[i].Get() : nullptr; }

    // Ends the hold, object by object in plan order: Awake and OnEnable run over each tree in
    // order, parents first, as if the roots were released.
    void Release();
    // The same, stopping once `deadline` has passed (after one object at least); true once every
    // object is released.
    bool Release(std::chrono::steady_clock::time_point deadline);
    size_t released() const { return released_; }

  private:
    void BuildOne();

    ScenePlan plan_;
    Scene* scene_;
    Ref<Transform> parent_;
    bool hasParent_;
    size_t next_ = 0;
    std::vector<Ref<GameObject>> objects_;
    size_t linked_ = 0;  // references set so far
    size_t released_ = 0;
};

}  // namespace engine::content
