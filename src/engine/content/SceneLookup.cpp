#include "engine/content/SceneLookup.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine::content {

bool SceneExists(const Scene* scene, uint64_t order) {
    if (!scene || !Runtime::Exists()) return false;
    for (const auto& s : Runtime::Current().scenes())
        if (s.get() == scene) return s->order() == order;
    return false;
}

bool SceneExists(const Scene* scene) {
    if (!scene || !Runtime::Exists()) return false;
    for (const auto& s : Runtime::Current().scenes())
        if (s.get() == scene) return true;
    return false;
}

}  // namespace engine::content
