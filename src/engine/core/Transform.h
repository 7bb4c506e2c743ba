#pragma once
// Position, rotation and scale of a GameObject, local to its parent. The world matrix and its
// inverse are kept and worked out again only when this transform or one above it has changed
// since; other world values walk up the parents (cost: the depth of the object).
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

enum class Space { World, Self };

class Transform final : public Component {
    ENGINE_COMPONENT(Transform)
  public:
    glm::vec3 localPosition() const { return localPosition_; }
    glm::quat localRotation() const { return localRotation_; }
    glm::vec3 localScale() const { return localScale_; }
    void SetLocalPosition(const glm::vec3& p) {
        localPosition_ = p;
        Touch();
    }
    void SetLocalRotation(const glm::quat& q) {
        localRotation_ = glm::normalize(q);
        Touch();
    }
    void SetLocalScale(const glm::vec3& s) {
        localScale_ = s;
        Touch();
    }
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    void SetPosition(const glm::vec3& p);
    void SetRotation(const glm::quat& q);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);

    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;
    void SetForward(const glm::vec3& f);

    glm::mat4 localToWorldMatrix() const { return Refreshed().world; }
    glm::mat4 worldToLocalMatrix() const;
    // Change whenever localToWorldMatrix changes, and whenever the chain of parents above changes
    // (a reparenting here or further up), so that a cache of what was drawn can tell. Never 0.
    uint64_t worldStamp() const { return Refreshed().worldStamp; }
    uint64_t hierarchyStamp() const { return Refreshed().hierarchyStamp; }
    // A hint for a walk over many transforms: asks the memory early for what reading the world
    // matrix reads. Changes nothing.
    void PrefetchWorld() const {
        __builtin_prefetch(&cache_.checkedAt);
        __builtin_prefetch(&cache_.world);
        __builtin_prefetch(reinterpret_cast<const char*>(&cache_.world + 1) - 1);  // its last line
    }
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& d) const;
    glm::vec3 TransformVector(const glm::vec3& v) const;

    void Translate(const glm::vec3& delta, Space space = Space::Self);
    void Rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
    void Rotate(const glm::vec3& axis, float degrees, Space space = Space::Self);
    void RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});
    void LookAt(const Transform& target, const glm::vec3& worldUp = {0, 1, 0});

    Transform* parent() const { return parent_; }
    // worldPositionStays keeps the world pose; false keeps the local values.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    size_t childCount() const { return children_.size(); }
    Transform* GetChild(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A child by name, or a path of names separated by '/'; null when absent.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& other) const;
    void DetachChildren();

    // Goes up whenever any transform's local pose or parent changes: lets caches (the physics
    // world) skip their walk over every object when nothing moved.
    static uint64_t changeCount() { return changeCount_; }
    // While tracking is on (the physics world turns it on), every transform whose local pose or
    // parent changes is listed once; TakeChanged hands out the live ones and empties the list, so
    // a cache updates only what moved (each object's children moved with it).
    static void TrackChanges(bool on);
    static void TakeChanged(std::vector<Transform*>& out);

  private:
    friend class GameObject;
    friend class Runtime;
    void Touch() {
        ++changeCount_;
        dirty_ = true;
        if (tracking_ && !listed_) List();
    }
    void List();

    // The world matrix as it is now: checked once for each value of changeCount_ (any change
    // anywhere moves it), against the local pose and the parent's own stamps.
    struct WorldCache {
        uint64_t checkedAt = ~uint64_t{0};
        uint64_t worldStamp = 0, hierarchyStamp = 0, inverseOf = 0;
        const Transform* parent = nullptr;  // only compared: the parent it was worked out under
        uint64_t parentWorld = 0, parentHierarchy = 0;
        glm::mat4 world{1.0f};
        glm::mat4 inverse{1.0f};
    };
    const WorldCache& Refreshed() const { return cache_.checkedAt == changeCount_ ? cache_ : Refresh(); }
    const WorldCache& Refresh() const;
    static inline uint64_t stamps_ = 0;  // one count for every stamp, so no two ever match by chance
    mutable WorldCache cache_;
    mutable bool dirty_ = true;  // the local pose changed since the world matrix was worked out
    static inline uint64_t changeCount_ = 0;
    static inline bool tracking_ = false;
    static inline std::vector<ObjectId> changed_;
    bool listed_ = false;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1, 0, 0, 0};
    glm::vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;  // parents and children are owned by their scene together
    std::vector<Transform*> children_;
};

}  // namespace engine
