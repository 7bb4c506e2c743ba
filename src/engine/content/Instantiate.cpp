#include "engine/content/Instantiate.h"

#include <fmt/format.h>

#include <cstdint>
#include <optional>

#include "engine/content/ObjectJson.h"
#include "engine/content/SceneBuild.h"
#include "engine/content/ScenePlan.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

GameObject* Copy(GameObject& original, Transform* parent, const glm::vec3* position,
                 const glm::quat* rotation) {
    std::optional<content::ScenePlan> plan = content::PlanDocument(
        content::CopyJson(original),
        {.file = fmt::format("copy of '{}'", original.name()), .isTemplate = false, .copy = true});
    if (!plan) return nullptr;
    content::SceneBuild build(std::move(*plan), nullptr, parent);
    build.Step(SIZE_MAX);
    GameObject* root = build.object(0);
    if (position) root->transform().SetPositionAndRotation(*position, *rotation);
    build.Release();
    return root;
}

}  // namespace

GameObject* Instantiate(GameObject& original, Transform* parent) {
    return Copy(original, parent, nullptr, nullptr);
}

GameObject* Instantiate(GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
    return Copy(original, parent, &position, &rotation);
}

}  // namespace engine
