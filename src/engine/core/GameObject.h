#pragma once
// A named object in a scene: a transform, components, a layer and an active flag.
// Its scene owns it; Destroy removes it (with its children) at the end of the frame.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Scene;
class Behaviour;
class Transform;

class GameObject final : public Object {
  public:
    static constexpr std::string_view kTypeName = "GameObject";
    // A new active object at the root of `scene` (default: the active scene), or under `parent`.
    static GameObject* Create(std::string name, Transform* parent = nullptr, Scene* scene = nullptr);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);
    Transform& transform() const { return *transform_; }
    Scene* scene() const { return scene_; }
    bool IsDestroying() const { return destroying_; }

    template <typename T, typename... A>
    T* AddComponent(A&&... args) {
        return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<A>(args)...)));
    }
    Component* AddComponent(std::unique_ptr<Component> c);

    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (size_t i = 0, n = ChildCount(); i < n; ++i)
            if (T* t = Child(i).GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        GetComponents(out);
        for (size_t i = 0, n = ChildCount(); i < n; ++i)
            Child(i).GetComponentsInChildren(out, includeInactive);
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->Parent())
            if (T* c = o->GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // The object's place in its scene's hierarchy: its root's place among the scene's objects, then
    // its child index at each level below. Two paths compare, lexicographically, in hierarchy order
    // (parents before children, siblings in order). Costs the depth times the siblings on the way.
    void GetHierarchyPath(std::vector<size_t>& out) const;

    // While held, the object and its children run no lifecycle calls (used while building copies).
    void HoldLifecycle(bool hold);

  private:
    friend class Transform;
    friend class Runtime;
    friend class Scene;
    friend class Behaviour;
    GameObject(std::string name, Scene* scene);

    // The hierarchy as the searches above walk it, out of line so that this header does not need
    // Transform.h.
    size_t ChildCount() const;
    GameObject& Child(size_t i) const;
    const GameObject* Parent() const;

    void SetParent(Transform* parent, bool worldPositionStays);
    void UpdateActive(bool parentActive);
    // Deactivates this object alone, as UpdateActive does before it turns to the children; false
    // when it was inactive already (and so are they).
    bool SleepAlone();
    void Activate(Behaviour& b);
    void Deactivate(Behaviour& b, bool stopRoutines);
    void MoveToScene(Scene* scene);

    std::string name_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool held_ = false;
    bool destroying_ = false;
    bool removing_ = false;  // being removed right now (Runtime::DestroyNow)
    Scene* scene_ = nullptr;
    size_t sceneSlot_ = 0;  // place in the scene's object list
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
