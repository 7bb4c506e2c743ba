#pragma once
// Gives the face of a figure that is not one of the game's people its expression when it starts.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/common/FacialExpressions.h"

namespace game {

class CharacterBody;

class SetExpressionNoCharacter : public engine::Behaviour {
    ENGINE_COMPONENT(SetExpressionNoCharacter)
  public:
    engine::Ref<CharacterBody> body;
    FacialExpressions startExpression = FacialExpressions::Frowning;

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void Start() override;
};

}  // namespace game
