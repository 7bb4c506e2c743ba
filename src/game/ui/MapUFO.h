#pragma once
// A little UFO hovering over an occupied tile of the time-zone map: it grows in when shown,
// bobs up and down, and is shot down when its tile is liberated.
#include "engine/animation/AnimationCurve.h"
#include "engine/base/MathTypes.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class MapUFO : public engine::Behaviour {
    ENGINE_COMPONENT(MapUFO)
  public:
    static constexpr float deathDelay = 0.48f;  // seconds from the explosion to the UFO's removal

    engine::Vector3 ufoLocalScale{0.0f};  // full scale, read when enabled
    float ufoScaleInTime = 0.5f;
    bool ufoScaling = false;
    engine::Ref<engine::GameObject> deathParticles;
    float wobbleHeight = 0.0f;
    float wobbleTime = 0.0f;  // half period of the bob
    engine::AnimationCurve wobbleCurve;
    engine::Vector3 wobble0{0.0f};  // lower bob position: the local position when created
    engine::Vector3 wobble1{0.0f};
    float timer = 0.0f;  // bob clock
    bool dead = false;

    // Shot down after `wait` seconds: the explosion shows and the UFO goes shortly after.
    void ShootDownUFO(float wait);
    void Delete();

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    engine::Routine ScaleInCR();
    engine::Routine ShootDownUFOCR(float wait);
};

}  // namespace game
