#include "game/level/CameraControl.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace game {

ENGINE_REGISTER_COMPONENT(CameraControl);

void CameraControl::VisitFields(engine::FieldVisitor& v) {
    v.Field("cam", cam);
    v.Field("cameraShaking", cameraShaking);
    v.Field("shakeDuration", shakeDuration);
    v.Field("shakeStrength", shakeStrength);
    v.Field("shakesDelay", shakesDelay);
    v.Field("shakeCurve", shakeCurve);
}

void CameraControl::Start() {
    if (!cam) engine::Log::Error("Camera is null");
}

void CameraControl::OnDisable() {
    // Switching only this behaviour off leaves the shake running; deactivating the object ends
    // it. Without this the flag would stay set, every later shake would only lengthen a sequence
    // that no longer runs, and the camera would be left off-centre.
    if (gameObject().activeInHierarchy()) return;
    if (!engine::Runtime::Current().routines().IsRunning(shakeRoutine_)) return;
    StopRoutine(shakeRoutine_);
    cameraShaking = false;
    PlaceCamera(glm::vec3(0.0f));
}

void CameraControl::CameraShake(float duration) {
    if (!cam) return;
    if (cameraShaking) {
        shakeDuration += duration;
        return;
    }
    shakeDuration = duration;
    shakeRoutine_ = StartRoutine(ShakeCR());
}

float CameraControl::JoltBlend(float joltTime) const {
    return std::clamp(shakeCurve.Evaluate(joltTime / shakesDelay), 0.0f, 1.0f);
}

void CameraControl::PlaceCamera(const glm::vec3& localPosition) const {
    if (engine::Camera* c = cam.Get()) c->transform().SetLocalPosition(localPosition);
}

// Each frame of a jolt adds the frame time to the shake's elapsed time and moves the camera
// from `start` towards a new random target along the curve; the frame after the jolt's time is
// used up only waits, then the target becomes the next start. The length is checked before each
// jolt, so a shake lengthened meanwhile keeps going. Afterwards one more jolt's time brings the
// camera back to local zero, unless a new shake has taken over in the meantime.
engine::Routine CameraControl::ShakeCR() {
    cameraShaking = true;
    float elapsed = 0.0f;
    glm::vec3 start(0.0f);
    while (elapsed < shakeDuration) {
        const float r1 = engine::Random::value();
        const float r2 = engine::Random::value();
        const float r3 = engine::Random::value();
        const float r4 = engine::Random::value();
        const float sign = r4 > 0.5f ? -1.0f : 1.0f;
        const glm::vec3 target(r1 * r1 * shakeStrength.x * sign, r2 * r2 * shakeStrength.y * sign,
                               r3 * r3 * shakeStrength.z * sign);
        float joltTime = 0.0f;
        for (;;) {
            const float dt = engine::Time::deltaTime();
            elapsed += dt;
            if (joltTime < shakesDelay) {
                joltTime += dt;
                PlaceCamera(start + (target - start) * JoltBlend(joltTime));
                co_await engine::NextFrame();
            } else {
                co_await engine::NextFrame();
                start = target;
                break;
            }
        }
    }
    cameraShaking = false;

    float joltTime = 0.0f;
    for (;;) {
        if (cameraShaking) co_return;  // a new shake owns the camera now
        joltTime += engine::Time::deltaTime();
        PlaceCamera(start - start * JoltBlend(joltTime));
        if (joltTime >= shakesDelay) {
            PlaceCamera(glm::vec3(0.0f));
            co_return;
        }
        co_await engine::NextFrame();
    }
}

}  // namespace game
