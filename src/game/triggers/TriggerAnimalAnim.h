#pragma once
// Switches animals to one state, and to another on reset.
#include <vector>

#include "engine/core/Ref.h"
#include "game/characters/AnimalSetAnim.h"
#include "game/common/Triggerable.h"

namespace game {

class TriggerAnimalAnim : public Triggerable {
    ENGINE_COMPONENT(TriggerAnimalAnim)
  public:
    std::vector<engine::Ref<AnimalSetAnim>> animalToChangeAnim;
    AnimalSetAnim::AnimalAnims animToChangeTo = AnimalSetAnim::AnimalAnims::Idle;
    AnimalSetAnim::AnimalAnims animToResetTo = AnimalSetAnim::AnimalAnims::Idle;

    void Trigger() override { SetAll(animToChangeTo); }
    void ResetTrigger() override { SetAll(animToResetTo); }

    void VisitFields(engine::FieldVisitor& v) override;

  private:
    void SetAll(AnimalSetAnim::AnimalAnims anim);
};

}  // namespace game
