#pragma once
// The camera wrapper of a level (and the main scene's default one): holds the engine camera the
// player sees through and shakes it around its rest pose at local zero.
#include <glm/vec3.hpp>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class FieldVisitor;
}  // namespace engine

namespace game {

class CameraControl : public engine::Behaviour {
    ENGINE_COMPONENT(CameraControl)
  public:
    // The camera whose transform is shaken; player input casts its rays through it.
    engine::Ref<engine::Camera> cam;
    bool cameraShaking = false;
    // Length of the running shake in seconds; grows when shakes overlap.
    float shakeDuration = 0.0f;
    // Largest offset per axis.
    glm::vec3 shakeStrength{0.1f, 0.1f, 0.1f};
    // Seconds one jolt takes.
    float shakesDelay = 0.025f;
    // Blend of each jolt, evaluated at the jolt's progress 0..1.
    engine::AnimationCurve shakeCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);

    // Starts a shake, or lengthens the running one by `duration`. Ignored without a camera.
    void CameraShake(float duration);

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void Start() override;
    void OnDisable() override;

  private:
    engine::Routine ShakeCR();
    float JoltBlend(float joltTime) const;
    void PlaceCamera(const glm::vec3& localPosition) const;

    engine::RoutineHandle shakeRoutine_;
};

}  // namespace game
