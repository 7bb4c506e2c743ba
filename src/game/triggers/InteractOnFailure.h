#pragma once
// Fires its triggers once, the first frame after the player's first tap in which one of the
// watched people is dead or gone; then removes itself.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/common/InteractPlayer.h"

namespace game {

class Character;

class InteractOnFailure : public engine::Behaviour {
    ENGINE_COMPONENT(InteractOnFailure)
  public:
    std::vector<InteractPlayer> interactions;
    std::vector<engine::Ref<Character>> charactersToCheck;
    bool resetTrigger = false;  // not read

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void Start() override;
    void Update() override;
};

}  // namespace game
