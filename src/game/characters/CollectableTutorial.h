#pragma once
// The collectable a tutorial hides on its target: scanning it tells the tutorial the target was found.
#include "engine/core/Ref.h"
#include "game/characters/Collectable.h"

namespace game {

class TutorialHelper;

class CollectableTutorial : public Collectable {
    ENGINE_COMPONENT(CollectableTutorial)
  public:
    engine::Ref<TutorialHelper> connectedTutorial;

    void Collected() override;

    void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace game
