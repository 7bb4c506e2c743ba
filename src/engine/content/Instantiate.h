#pragma once
// Copies of templates and of live objects.
//
// The copy is built with its lifecycle held: every object and component is made, fields are
// copied through the classes' field declarations, and references that point inside the copied
// tree are re-pointed to the copy (references to anything outside stay as they are). Then the
// hold ends and Awake and OnEnable run over the copy in tree order, before Instantiate returns.
// Only declared fields are copied; everything else is the class's default.
// The copy keeps the original's name and active flag. Without a parent it goes to the root of
// the active scene. A tree holding a component whose type is not registered cannot be copied:
// one error line, and null.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <type_traits>

#include "engine/core/GameObject.h"

namespace engine {

// The copy keeps the original's local position, rotation and scale, under `parent`.
GameObject* Instantiate(GameObject& original, Transform* parent = nullptr);
// The copy's root is placed at `position` and `rotation` in the world.
GameObject* Instantiate(GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);

// Copies the component's object and returns the copy's matching component.
template <typename T>
requires std::is_base_of_v<Component, T> T* Instantiate(T& original, Transform* parent = nullptr) {
    GameObject& from = original.gameObject();
    size_t index = 0;
    while (from.components()[index].get() != &original) ++index;
    GameObject* copy = Instantiate(from, parent);
    return copy ? static_cast<T*>(copy->components()[index].get()) : nullptr;
}

}  // namespace engine
