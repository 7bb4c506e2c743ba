#pragma once
// Switches a dinosaur to one state, and to another on reset.
#include "engine/core/Ref.h"
#include "game/characters/DinoAnim.h"
#include "game/common/Triggerable.h"

namespace game {

class TriggerDinoAnim : public Triggerable {
    ENGINE_COMPONENT(TriggerDinoAnim)
  public:
    engine::Ref<DinoAnim> dinoAnim;
    DinoAnim::Anim triggerAnim = DinoAnim::Anim::Running;
    DinoAnim::Anim resetAnim = DinoAnim::Anim::Idle;

    void Trigger() override {
        if (DinoAnim* d = dinoAnim.Get()) d->SetAnim(triggerAnim);
    }
    void ResetTrigger() override {
        if (DinoAnim* d = dinoAnim.Get()) d->SetAnim(resetAnim);
    }

    void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace game
