/*
 * Sets the camera's field of view once from the screen's height-to-width ratio, and removes itself
 * if its object has no camera.
 */
#include "game/level/CamSetting.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace game {

ENGINE_REGISTER_COMPONENT(CamSetting);

float CamSetting::FieldOfViewFor(int screenWidth, int screenHeight) {
    // A 1080 by 1920 screen gives 80 degrees; 1920 by 1080 gives about 25, which is raised to 50.
    const float fov = static_cast<float>(screenHeight) / static_cast<float>(screenWidth) * 45.0f;
    return std::clamp(fov, 50.0f, 160.0f);
}

void CamSetting::Start() {
    engine::Camera* camera = GetComponent<engine::Camera>();
    if (!camera) {
        engine::Destroy(this);
        return;
    }
    camera->fieldOfView = FieldOfViewFor(camera->pixelWidth(), camera->pixelHeight());
}

}  // namespace game
