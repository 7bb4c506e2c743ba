/*
 * Turns local poses into world values and back, and keeps the order of siblings. Setters of world
 * values convert to local ones and end in the local setters, whose Touch raises the shared change
 * count and marks the matrix dirty. Matrix reads compare that count with the one they last saw and
 * call Refresh when it has moved; rotation and scale climb the parents instead. The count, the
 * stamps and the change list are static and have no locking.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/base/MathUtil.h"
#include "engine/core/GameObject.h"

namespace engine {

glm::vec3 Transform::localEulerAngles() const {
    return EulerAngles(localRotation_);
}
void Transform::SetLocalEulerAngles(const glm::vec3& d) {
    SetLocalRotation(Euler(d));
}

// Brings the parent's cache up to date first, then compares its stamps with those recorded last
// time. A rebuilt parent has a new worldStamp, so its children rebuild in turn when they are read;
// a change elsewhere costs only the comparisons.
const Transform::WorldCache& Transform::Refresh() const {
    WorldCache& c = cache_;
    const WorldCache* above = parent_ ? &parent_->Refreshed() : nullptr;
    const bool moved = c.parent != parent_ || (above && above->hierarchyStamp != c.parentHierarchy);
    // Stamp 0 means never worked out; stamps_ is raised before it is used, so a real stamp starts
    // at 1.
    if (moved || c.hierarchyStamp == 0) c.hierarchyStamp = ++stamps_;
    if (dirty_ || moved || c.worldStamp == 0 || (above && above->worldStamp != c.parentWorld)) {
        // Applies scale first, then rotation, then translation: with scale 2, no rotation and
        // position (5, 0, 0), the local point (1, 0, 0) lands at (7, 0, 0).
        const glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                            glm::scale(glm::mat4(1.0f), localScale_);
        c.world = above ? above->world * m : m;
        c.worldStamp = ++stamps_;
        dirty_ = false;
    }
    c.parent = parent_;
    c.parentWorld = above ? above->worldStamp : 0;
    c.parentHierarchy = above ? above->hierarchyStamp : 0;
    c.checkedAt = changeCount_;
    return c;
}

glm::mat4 Transform::worldToLocalMatrix() const {
    const WorldCache& c = Refreshed();
    // The inverse is worked out only when asked for, and again only once the world matrix has a
    // new stamp.
    if (c.inverseOf != c.worldStamp) {
        cache_.inverse = glm::inverse(c.world);
        cache_.inverseOf = c.worldStamp;
    }
    return c.inverse;
}

glm::vec3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

glm::quat Transform::rotation() const {
    return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

// Multiplies the scales axis by axis and ignores rotation, so it is only approximate under a
// rotated chain with uneven scales.
glm::vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(const glm::vec3& p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const glm::quat& q) {
    // World rotation is parent times local, so the parent's inverse on the left leaves the local
    // part.
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

glm::vec3 Transform::eulerAngles() const {
    return EulerAngles(rotation());
}
void Transform::SetEulerAngles(const glm::vec3& d) {
    SetRotation(Euler(d));
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    SetPosition(p);
    SetRotation(q);
}

glm::vec3 Transform::forward() const {
    return rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::right() const {
    return rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::up() const {
    return rotation() * glm::vec3(0, 1, 0);
}
void Transform::SetForward(const glm::vec3& f) {
    SetRotation(LookRotation(f));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.0f));
}
// Rotates only, so the length is kept; TransformVector applies scale too.
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const {
    return rotation() * d;
}
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const {
    return glm::inverse(rotation()) * d;
}
glm::vec3 Transform::TransformVector(const glm::vec3& v) const {
    // A w of 0 leaves the translation out.
    return glm::vec3(localToWorldMatrix() * glm::vec4(v, 0.0f));
}

void Transform::Translate(const glm::vec3& delta, Space space) {
    SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space space) {
    const glm::quat q = Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(const glm::vec3& axis, float degrees, Space space) {
    // The axis may have any length but zero, which cannot be normalized.
    const glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    const glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    // Turns the offset from the point, then adds the point back: 90 degrees about z around (1, 0,
    // 0) takes (2, 0, 0) to (1, 1, 0).
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    const glm::vec3 d = target - position();
    // A target within a millionth of a unit gives no direction to face, so the rotation stays as
    // it is.
    if (glm::dot(d, d) < 1e-12f) return;
    SetRotation(LookRotation(d, worldUp));
}

void Transform::LookAt(const Transform& target, const glm::vec3& worldUp) {
    LookAt(target.position(), worldUp);
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
    gameObject().SetParent(p, worldPositionStays);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& c = parent_->children_;
    return static_cast<int>(std::find(c.begin(), c.end(), this) - c.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& c = parent_->children_;
    c.erase(std::find(c.begin(), c.end(), this));
    // Clamped after the erase, so the index counts the other siblings: with 3 children, 5 becomes
    // 2, the last place. SetAsLastSibling relies on this.
    index = std::clamp(index, 0, static_cast<int>(c.size()));
    Touch();
    c.insert(c.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// Goes down one level per name and takes the first child that matches, without coming back to try
// a later child of the same name. An empty path gives null, not this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty() && t) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : t->children_)
            if (c->name() == part) {
                next = c;
                break;
            }
        t = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(t == this ? nullptr : t);
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

// Relies on SetParent taking the child out of children_; the loop ends only when the list is
// empty.
void Transform::DetachChildren() {
    while (!children_.empty()) children_.back()->SetParent(nullptr, true);
}

void Transform::List() {
    listed_ = true;
    // Keeps the id and not the pointer, because the transform may be destroyed before TakeChanged
    // runs.
    changed_.push_back(Id());
}

void Transform::TrackChanges(bool on) {
    std::vector<Transform*> listed;
    // Drained whether tracking goes on or off, to clear listed_ on the live ones: a flag left set
    // would keep Touch from listing that transform again.
    TakeChanged(listed);
    tracking_ = on;
}

// Appends to out without clearing it; ids that no longer resolve are dropped.
void Transform::TakeChanged(std::vector<Transform*>& out) {
    for (ObjectId id : changed_)
        if (auto* t = static_cast<Transform*>(Object::Resolve(id))) {
            t->listed_ = false;
            out.push_back(t);
        }
    changed_.clear();
}

}  // namespace engine
