/*
 * Builds objects inside a scene and keeps the scene's object list, the links between transforms
 * and the derived active state in step. Changes to the active flag, the hold or the parent end in
 * UpdateActive, which walks down the tree and hands behaviours to Activate or Deactivate. Those
 * deliver Awake, OnEnable and OnDisable, and queue Start with the runtime. Callbacks may change
 * the object midway, so flags are written before the calls they guard.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

GameObject::GameObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {
    auto t = std::make_unique<Transform>();
    t->gameObject_ = this;
    transform_ = t.get();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent, Scene* scene) {
    Runtime& rt = Runtime::Current();
    // A parent overrides the scene argument, so the new child starts in its parent's scene.
    if (parent) scene = parent->gameObject().scene_;
    if (!scene) {
        if (!rt.activeScene_) rt.activeScene_ = rt.CreateScene("Untitled");
        scene = rt.activeScene_;
    }
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name), scene));
    GameObject* o = owned.get();
    // Read before the push, when the size is still the index the object is about to get.
    o->sceneSlot_ = scene->objects_.size();
    scene->objects_.push_back(std::move(owned));
    if (parent) {
        o->transform_->parent_ = parent;
        parent->children_.push_back(o->transform_);
    }
    // activeInHierarchy_ starts false; this turns it on unless the parent is inactive or the scene
    // is inert or unloading.
    o->UpdateActive(parent ? parent->gameObject().activeInHierarchy_ : true);
    return o;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    if (auto* b = dynamic_cast<Behaviour*>(raw)) {
        if (!scene_->inert_) Runtime::Current().RegisterBehaviour(*b);
        Activate(*b);
    }
    return raw;
}

size_t GameObject::ChildCount() const {
    return transform_->children().size();
}
GameObject& GameObject::Child(size_t i) const {
    return transform_->children()[i]->gameObject();
}
const GameObject* GameObject::Parent() const {
    const Transform* p = transform_->parent();
    return p ? &p->gameObject() : nullptr;
}

// Indexes are collected from the object upwards, then reversed. For the second child of the first
// child of the object in slot 3, 1, 0, 3 becomes 3, 0, 1.
void GameObject::GetHierarchyPath(std::vector<size_t>& out) const {
    out.clear();
    const Transform* t = transform_;
    for (; t->parent_; t = t->parent_) {
        const auto& siblings = t->parent_->children_;
        out.push_back(static_cast<size_t>(std::find(siblings.begin(), siblings.end(), t) - siblings.begin()));
    }
    out.push_back(t->gameObject().sceneSlot_);
    std::reverse(out.begin(), out.end());
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    Transform* p = transform_->parent_;
    UpdateActive(p ? p->gameObject().activeInHierarchy_ : true);
}

void GameObject::HoldLifecycle(bool hold) {
    if (held_ == hold) return;
    held_ = hold;
    Transform* p = transform_->parent_;
    UpdateActive(p ? p->gameObject().activeInHierarchy_ : true);
}

void GameObject::UpdateActive(bool parentActive) {
    const bool now = parentActive && activeSelf_ && !held_ && !scene_->inert_ && !scene_->unloading_;
    // An unchanged result ends the walk, since the children would be passed the same value as
    // before.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Index loops: callbacks may add components or children.
    for (size_t i = 0; i < components_.size(); ++i) {
        if (auto* b = dynamic_cast<Behaviour*>(components_[i].get())) {
            if (now)
                Activate(*b);
            else
                Deactivate(*b, true);
        }
    }
    // Passes the member rather than now, because a callback above may have switched the object
    // again.
    for (size_t i = 0; i < transform_->children_.size(); ++i)
        transform_->children_[i]->gameObject().UpdateActive(activeInHierarchy_);
}

bool GameObject::SleepAlone() {
    if (!activeInHierarchy_) return false;
    activeInHierarchy_ = false;
    for (size_t i = 0; i < components_.size(); ++i)
        if (auto* b = dynamic_cast<Behaviour*>(components_[i].get())) Deactivate(*b, true);
    return true;
}

void GameObject::Activate(Behaviour& b) {
    if (!activeInHierarchy_ || b.destroying_) return;
    if (!b.awoken_) {
        // Set before the call, so Awake is not repeated when it re-enters Activate by toggling the
        // enabled switch.
        b.awoken_ = true;
        b.Awake();
        // Awake may have deactivated the object; OnEnable then waits for the next activation.
        if (!activeInHierarchy_) return;
    }
    // A disabled behaviour still gets Awake; only OnEnable and the queued Start wait for the
    // switch.
    if (b.enabled_ && !b.live_) {
        b.live_ = true;
        b.OnEnable();
        if (!b.started_) Runtime::Current().QueueStart(b);
    }
}

void GameObject::Deactivate(Behaviour& b, bool stopRoutines) {
    if (b.live_) {
        b.live_ = false;
        b.OnDisable();
    }
    // Not tied to live_: sequences outlast SetEnabled(false), so a disabled behaviour may still
    // own some.
    if (stopRoutines) Runtime::Current().routines().StopAllOwnedBy(&b);
}

void GameObject::SetParent(Transform* parent, bool worldPositionStays) {
    Transform& t = *transform_;
    if (parent == t.parent_) return;
    if (parent && parent->IsChildOf(t)) {
        Log::Error("Cannot parent '{0}' under its own child '{1}'", name_, parent->name());
        return;
    }
    // World values must be read before relinking, while they still follow the old parent.
    const glm::vec3 pos = t.position();
    const glm::quat rot = t.rotation();
    const glm::vec3 scale = t.lossyScale();
    if (t.parent_) std::erase(t.parent_->children_, &t);
    t.parent_ = parent;
    if (parent) parent->children_.push_back(&t);
    t.Touch();
    if (worldPositionStays) {
        t.SetPosition(pos);
        t.SetRotation(rot);
        const glm::vec3 ps = parent ? parent->lossyScale() : glm::vec3(1.0f);
        // Divides out the new parent's scale on each axis: world scale 6 under a parent of 2 gives
        // 3. A zero parent axis takes the world value as it is, avoiding a division by zero.
        for (int i = 0; i < 3; ++i) t.localScale_[i] = ps[i] != 0.0f ? scale[i] / ps[i] : scale[i];
    }
    // The scene changes first because UpdateActive reads the inert and unloading flags through
    // scene_.
    if (parent && parent->gameObject().scene_ != scene_) MoveToScene(parent->gameObject().scene_);
    UpdateActive(parent ? parent->gameObject().activeInHierarchy_ : true);
}

// The target must differ from the current scene, as pushing onto the same list could invalidate
// the iterator held on it.
void GameObject::MoveToScene(Scene* target) {
    Scene* from = scene_;
    auto& list = from->objects_;
    const auto at = list.begin() + static_cast<std::ptrdiff_t>(sceneSlot_);
    sceneSlot_ = target->objects_.size();
    target->objects_.push_back(std::move(*at));
    list.erase(at);
    // Objects behind the gap move down one place: after slot 2 is erased, the object from slot 3
    // is renumbered 2.
    for (auto it = at; it != list.end(); ++it)
        if (*it) (*it)->sceneSlot_ = static_cast<size_t>(it - list.begin());
    scene_ = target;
    Runtime& rt = Runtime::Current();
    for (auto& c : components_) {
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
            // The old scene is passed explicitly because scene_ already names the target.
            rt.ForgetBehaviour(*b, from);
            if (!target->inert_) rt.RegisterBehaviour(*b);
        }
    }
    for (Transform* child : transform_->children_) child->gameObject().MoveToScene(target);
}

}  // namespace engine
