#pragma once
// A loaded scene: it owns its objects. The runtime keeps scenes in load order.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Behaviour;

class Scene {
  public:
    Scene(std::string name, int buildIndex, bool inert);
    ~Scene();

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return isLoaded_; }
    void SetLoaded(bool v) { isLoaded_ = v; }
    // Inert scenes hold templates: their objects never wake, update or show up in searches.
    bool inert() const { return inert_; }
    // UnloadScene was called; the scene goes at the end of the frame.
    bool unloading() const { return unloading_; }
    uint64_t order() const { return order_; }
    // A suspended scene's behaviours get no Start, Update or LateUpdate and their sequences do not
    // resume: a scene that wakes or goes to sleep over several frames runs only once it is whole.
    bool suspended() const { return suspended_; }
    void SetSuspended(bool v);
    // Whether any scene is: per-frame walks skip the test for each member while none is.
    static bool AnySuspended() { return suspendedCount_ > 0; }

    void GetRootGameObjects(std::vector<GameObject*>& out) const;
    // In creation order. Never holds null, except while the runtime removes destroyed objects
    // (step 7: OnDestroy code should use Find and GetRootGameObjects, which skip them).
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    // Active objects first found by name (a root name or a path "a/b/c").
    GameObject* Find(std::string_view path) const;

  private:
    friend class GameObject;
    friend class Runtime;
    std::string name_;
    int buildIndex_;
    bool inert_;
    bool isLoaded_ = false;
    bool unloading_ = false;
    double unloadBudgetMs_ = 0;  // above 0: the scene goes a slice a frame
    bool unloadStarted_ = false;
    uint64_t unloadDue_ = UINT64_MAX;       // the frame a budgeted unload ends in, whatever is left
    std::vector<Ref<GameObject>> toSleep_;  // a budgeted unload's roots not yet asleep
    bool suspended_ = false;
    static inline int suspendedCount_ = 0;
    uint64_t order_;
    // Removed objects and behaviours leave null until the end of the removal step, so each
    // removal is constant time and the lists are compacted once a frame.
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Behaviour*> updates_, lateUpdates_;  // creation order; those with Update, LateUpdate
    // Behaviours enabled while the scene is suspended, in the order they were: they start in that
    // order, a slice a frame while it wakes (Runtime::StartHeld) or in step 2 once it runs.
    std::vector<Ref<Behaviour>> heldStarts_;
    size_t heldStarted_ = 0;  // how many of them StartHeld has been through
    bool objectHoles_ = false;
    bool needsCompaction_ = false;
    void Compact();
};

}  // namespace engine
