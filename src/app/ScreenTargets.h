#pragma once
// Where things are on the screen, as a player sees them: world points through the level camera,
// interface elements by their rectangles, and the points where a tap would really reach a body.
#include <optional>
#include <vector>

#include "engine/base/MathTypes.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace app {

// The pixel under `world`, when it lies in front of the camera and at least `margin` pixels inside
// the screen.
std::optional<engine::Vector2> OnScreen(const engine::Camera& cam, const engine::Vector3& world,
                                        float margin);

// The centre of an interface element, when the element is shown and the front-most tap target
// at its centre is the element or one of its children (a tap there would reach it).
std::optional<engine::Vector2> TappableCentre(const engine::GameObject& element);

// A point where a tap through `cam` would hit one of `colliders` first (the interface taking no
// touch there): each collider's centre is tried, then points above and below it. None when
// every such ray meets something else first.
std::optional<engine::Vector2> ClearTapPoint(const engine::Camera& cam,
                                             const std::vector<engine::Ref<engine::GameObject>>& colliders,
                                             int layerMask, float reach);

}  // namespace app
