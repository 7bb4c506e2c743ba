/*
 * Keeps a scene's object and behaviour lists and looks objects up by root or path. Removal leaves
 * null holes, so the two lookups skip nulls until Compact closes the gaps and renumbers the
 * members. Each scene's suspended flag feeds one shared count, so it has to change through
 * SetSuspended.
 */
#include "engine/core/Scene.h"

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
uint64_t g_sceneOrder = 0;
}

Scene::Scene(std::string name, int buildIndex, bool inert)
    : name_(std::move(name)), buildIndex_(buildIndex), inert_(inert), order_(++g_sceneOrder) {}

void Scene::SetSuspended(bool v) {
    // A repeated call must not count the scene twice.
    if (v == suspended_) return;
    suspended_ = v;
    suspendedCount_ += v ? 1 : -1;
}

Scene::~Scene() {
    // Gives back this scene's share of the count; otherwise AnySuspended would stay true after a
    // suspended scene is gone.
    SetSuspended(false);
    // Children before parents, so no transform outlives the objects it points at.
    while (!objects_.empty()) objects_.pop_back();
}

void Scene::GetRootGameObjects(std::vector<GameObject*>& out) const {
    for (const auto& o : objects_)
        if (o && !o->transform().parent()) out.push_back(o.get());
}

void Scene::Compact() {
    if (objectHoles_) {
        std::erase(objects_, nullptr);
        // The erase shifts objects down, so their stored slots are rewritten: with a hole at 1 of
        // 4, slots 2 and 3 become 1 and 2.
        for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->sceneSlot_ = i;
        objectHoles_ = false;
    }
    if (needsCompaction_) {
        std::erase(updates_, nullptr);
        std::erase(lateUpdates_, nullptr);
        for (size_t i = 0; i < updates_.size(); ++i) updates_[i]->updateSlot_ = static_cast<uint32_t>(i);
        for (size_t i = 0; i < lateUpdates_.size(); ++i)
            lateUpdates_[i]->lateSlot_ = static_cast<uint32_t>(i);
        needsCompaction_ = false;
    }
}

GameObject* Scene::Find(std::string_view path) const {
    if (inert_ || unloadStarted_) return nullptr;  // a budgeted unload's objects sleep a few at a time
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& o : objects_) {
        // Roots may share a name: when one is inactive or lacks the rest of the path, the search
        // goes on to the next.
        if (!o || o->transform().parent() || o->name() != head) continue;
        if (slash == std::string_view::npos) {
            if (o->activeInHierarchy()) return o.get();
            continue;
        }
        if (Transform* t = o->transform().Find(path.substr(slash + 1));
            t && t->gameObject().activeInHierarchy())
            return &t->gameObject();
    }
    return nullptr;
}

}  // namespace engine
