#include "app/ScreenTargets.h"

#include <array>

#include "engine/base/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEventSystem.h"

namespace app {

namespace {

bool IsUnder(const engine::GameObject& object, const engine::GameObject& root) {
    for (const engine::Transform* t = &object.transform(); t; t = t->parent())
        if (&t->gameObject() == &root) return true;
    return false;
}

bool Hits(const engine::Camera& cam, engine::Vector2 point,
          const std::vector<engine::Ref<engine::GameObject>>& colliders, int layerMask, float reach) {
    if (engine::UIEventSystem::Raycast(point)) return false;  // the interface would take this touch
    const engine::Ray ray = cam.ScreenPointToRay(point);
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray.origin, ray.direction, hit, reach, layerMask,
                                  engine::QueryTriggerInteraction::Collide))
        return false;
    const engine::GameObject* first = hit.gameObject();
    for (const auto& c : colliders)
        if (c.Get() == first) return true;
    return false;
}

}  // namespace

std::optional<engine::Vector2> OnScreen(const engine::Camera& cam, const engine::Vector3& world,
                                        float margin) {
    const engine::Vector3 p = cam.WorldToScreenPoint(world);
    if (!(p.z > cam.nearClipPlane)) return std::nullopt;
    if (p.x < margin || p.y < margin || p.x > engine::Screen::width() - margin ||
        p.y > engine::Screen::height() - margin)
        return std::nullopt;
    return engine::Vector2(p.x, p.y);
}

std::optional<engine::Vector2> TappableCentre(const engine::GameObject& element) {
    if (!element.activeInHierarchy()) return std::nullopt;
    const auto* rect = element.GetComponent<engine::RectTransform>();
    std::array<engine::Vector2, 4> corners{};
    if (!rect || !rect->GetScreenCorners(corners)) return std::nullopt;
    const engine::Vector2 centre = (corners[0] + corners[2]) * 0.5f;
    const engine::Graphic* front = engine::UIEventSystem::Raycast(centre);
    if (!front || !IsUnder(front->gameObject(), element)) return std::nullopt;
    return centre;
}

std::optional<engine::Vector2> ClearTapPoint(const engine::Camera& cam,
                                             const std::vector<engine::Ref<engine::GameObject>>& colliders,
                                             int layerMask, float reach) {
    static constexpr std::array<float, 5> kHeights = {0.0f, 0.4f, -0.4f, 0.7f, -0.7f};
    static constexpr float kMargin = 12.0f;
    for (float h : kHeights) {
        for (const auto& ref : colliders) {
            const engine::GameObject* object = ref.Get();
            if (!object || !object->activeInHierarchy()) continue;
            const auto* collider = object->GetComponent<engine::Collider>();
            if (!collider || !collider->isActiveAndEnabled()) continue;
            const engine::Bounds b = collider->bounds();
            const auto point =
                OnScreen(cam, b.center + engine::Vector3(0.0f, h * b.extents.y, 0.0f), kMargin);
            if (point && Hits(cam, *point, colliders, layerMask, reach)) return point;
        }
    }
    return std::nullopt;
}

}  // namespace app
