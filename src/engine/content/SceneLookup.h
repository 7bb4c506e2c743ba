#pragma once
// Whether a scene seen earlier still exists (an address alone may be reused by a newer scene).
#include <cstdint>

namespace engine {
class Scene;
}

namespace engine::content {

bool SceneExists(const Scene* scene, uint64_t order);
// The runtime holds this scene now (compares addresses only, so a stale one is safe to ask about).
bool SceneExists(const Scene* scene);

}  // namespace engine::content
