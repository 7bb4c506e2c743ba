#pragma once
// The display model of an alien skin: it only stands and turns.
#include "engine/core/Ref.h"
#include "game/ui/Reward.h"

namespace engine {
class Animator;
}

namespace game {

class RewardAlien : public Reward {
    ENGINE_COMPONENT(RewardAlien)
  public:
    engine::Ref<engine::Animator> anim;  // the model's own when not set

    void VisitFields(engine::FieldVisitor& v) override;

    void Preview(bool preview) override;

  protected:
    void Awake() override;
};

}  // namespace game
