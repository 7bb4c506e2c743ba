#pragma once
// The rope of the swinging actions: a two-point line from the top of the rope (the action's own
// place) to the swinging person's hand.
namespace engine {
class GameObject;
class LineRenderer;
class Transform;
}  // namespace engine

namespace game {

// Puts the first point at `top` and, when there is a hand, the second at the hand.
void PlaceRope(engine::LineRenderer* rope, const engine::Transform& top, const engine::GameObject* hand);
void ShowRope(engine::LineRenderer* rope, bool show);

}  // namespace game
