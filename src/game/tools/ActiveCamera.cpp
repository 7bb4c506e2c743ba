#include "game/tools/ActiveCamera.h"

#include "engine/render/Camera.h"
#include "game/flow/GameControl.h"
#include "game/level/CameraControl.h"

namespace game {

const engine::Transform* ActiveCameraTransform() {
    const GameControl* gc = GameControl::inst.Get();
    const CameraControl* control = gc ? gc->activeCamera() : nullptr;
    if (!control) return nullptr;
    if (const engine::Camera* cam = control->cam.Get()) return &cam->transform();
    return &control->transform();
}

}  // namespace game
