#include "engine/content/SceneBuild.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine::content {

SceneBuild::SceneBuild(ScenePlan plan, Scene* scene, Transform* parent)
    : plan_(std::move(plan)), scene_(scene), parent_(parent), hasParent_(parent != nullptr) {
    objects_.reserve(plan_.objects.size());
}

size_t SceneBuild::Step(size_t budget) {
    return Step(budget, std::chrono::steady_clock::time_point::max());
}

size_t SceneBuild::Step(size_t budget, std::chrono::steady_clock::time_point deadline) {
    using Clock = std::chrono::steady_clock;
    const bool timed = deadline != Clock::time_point::max();
    size_t n = 0;
    while (n < budget && next_ < plan_.objects.size()) {
        BuildOne();
        ++n;
        if (timed && Clock::now() >= deadline) return n;
    }
    if (next_ < plan_.objects.size()) return n;
    // Then the references, in slices of a few too: a large scene has one for each of its people.
    constexpr size_t kLinksPerCheck = 64;
    const size_t first = linked_;
    while (linked_ < plan_.links.size()) {
        if (timed && linked_ - first >= kLinksPerCheck && (linked_ - first) % kLinksPerCheck == 0 &&
            Clock::now() >= deadline)
            break;
        const ObjectLink& link = plan_.links[linked_++];
        GameObject* target = objects_[link.object].Get();
        if (!Object::Resolve(link.owner)) continue;  // its object went while the scene was building
        link.set(link.ref, target && link.transform ? &target->transform() : static_cast<Object*>(target));
    }
    return n;
}

void SceneBuild::BuildOne() {
    PlannedObject& p = plan_.objects[next_++];
    GameObject* parent = p.parent >= 0 ? objects_[static_cast<size_t>(p.parent)].Get() : nullptr;
    GameObject* o;
    if (parent) {
        o = GameObject::Create(std::move(p.name), &parent->transform());
    } else {
        Transform* under = p.parent < 0 && hasParent_ ? parent_.Get() : nullptr;
        o = GameObject::Create(std::move(p.name), under, under ? nullptr : scene_);
    }
    // Every object is held, so that the release can go an object at a time.
    o->HoldLifecycle(true);
    objects_.emplace_back(o);
    o->SetLayer(p.layer);
    o->SetActive(p.active);
    Transform& t = o->transform();
    t.SetLocalPosition(p.position);
    t.SetLocalRotation(p.rotation);
    t.SetLocalScale(p.scale);
    for (PlannedComponent& c : p.components) {
        Component* added = o->AddComponent(std::move(c.component));
        if (!c.enabled) static_cast<Behaviour*>(added)->SetEnabled(false);
    }
    // Freed now, a slice at a time: a large scene's lists all at once would cost the last frame.
    std::vector<PlannedComponent>().swap(p.components);
}

void SceneBuild::Release() {
    Release(std::chrono::steady_clock::time_point::max());
}

// Parents before children and each subtree in file order, as releasing only the roots would wake
// them; an object whose parent is inactive stays asleep but is no longer held.
bool SceneBuild::Release(std::chrono::steady_clock::time_point deadline) {
    bool worked = false;
    while (released_ < objects_.size()) {
        if (worked && std::chrono::steady_clock::now() >= deadline) return false;
        if (GameObject* o = objects_[released_].Get()) {
            o->HoldLifecycle(false);
            worked = true;
        }
        ++released_;
    }
    return true;
}

}  // namespace engine::content
