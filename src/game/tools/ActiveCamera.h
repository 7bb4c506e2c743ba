#pragma once
// Where the player looks from: the transform of the active camera control's engine camera (the
// control's own transform when it holds none); null without an active camera.

namespace engine {
class Transform;
}  // namespace engine

namespace game {

const engine::Transform* ActiveCameraTransform();

}  // namespace game
