#pragma once
// The display model of a gun skin: while previewed it swings into a firing pose and shoots at
// the stand's target dummy every 3 seconds, then returns to its turning pose.
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "game/ui/Reward.h"

namespace game {

class Gun;

class RewardGun : public Reward {
    ENGINE_COMPONENT(RewardGun)
  public:
    static constexpr float kMoveTime = 1.0f;   // seconds into and out of the firing pose
    static constexpr float kShotEvery = 3.0f;  // seconds

    bool firePowerDemo = false;  // the shooting demonstration is running
    // The pose settings pair crosswise: the victory stand uses victoryDemoPos with
    // firePowerDemoRot, the menu stand firePowerDemoPos with victoryDemoRot.
    glm::vec3 firePowerDemoPos{-0.35f, 0.0f, 0.0f};
    glm::vec3 firePowerDemoRot{0.0f, 245.0f, 0.0f};  // degrees
    glm::vec3 victoryDemoPos{-0.4f, 0.4f, 0.1f};
    glm::vec3 victoryDemoRot{-16.073f, 158.139f, 0.0f};  // degrees
    engine::Ref<Gun> gunScript;

    void VisitFields(engine::FieldVisitor& v) override;

    // Resets the target dummy; true starts the demonstration, false lets a running one wind down.
    void Preview(bool preview) override;

    bool DemonstrationRunning() const { return demoRunning_; }

  protected:
    void OnDisable() override;

  private:
    engine::Routine FirePowerDemoCR();
    void ResetTargetDummy();

    bool demoRunning_ = false;
};

}  // namespace game
