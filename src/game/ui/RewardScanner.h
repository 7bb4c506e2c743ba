#pragma once
// The display model of a scanner skin: while previewed it sweeps the scanner body to and fro
// with its screen on, always facing the overlay camera.
#include <glm/vec3.hpp>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Ref.h"
#include "game/ui/Reward.h"

namespace game {

class Scanner;

class RewardScanner : public Reward {
    ENGINE_COMPONENT(RewardScanner)
  public:
    static constexpr float kReturnSpeed = 2.0f;  // units per second back to the centre off screen

    engine::Ref<Scanner> scannerScript;  // the model's own when not set
    glm::vec3 startOffsetMenu{0.0f, 0.4f, 0.0f};
    glm::vec3 startOffsetVictory{0.0f, 0.4f, 0.0f};
    glm::vec3 startOffset{0.0f, 0.4f, 0.0f};  // the one in use
    glm::vec3 localScaleMenu{0.22f};
    glm::vec3 localScaleVictory{0.4f};
    glm::vec3 localScale{0.22f};  // the one in use
    float sideMoveLocalDistanceMenu = 1.8f;
    float sideMoveLocalDistanceVictory = 1.8f;
    float sideMoveLocalDistance = 1.8f;    // half width of the sweep in use
    engine::AnimationCurve demoMoveCurve;  // 0 left end, 1 right end, over one period
    float moveTotalTime = 7.0f;            // seconds of one sweep period
    float moveTimer = 0.0f;

    void VisitFields(engine::FieldVisitor& v) override;

    void InitReward(bool victory) override;
    // Restarts the sweep and turns the demonstration screen on or off.
    void Preview(bool preview) override;

  protected:
    void Awake() override;
    void Update() override;

  private:
    void FaceOverlayCamera();
};

}  // namespace game
