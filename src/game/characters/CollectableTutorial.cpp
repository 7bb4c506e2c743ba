/*
 * Adds one step to the base collectable: once the base class has handled the pick-up, the linked
 * tutorial is flagged as scanned. With no tutorial linked, only the base handling runs.
 */
#include "game/characters/CollectableTutorial.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "game/ui/TutorialHelper.h"

namespace game {

ENGINE_REGISTER_COMPONENT(CollectableTutorial);

void CollectableTutorial::VisitFields(engine::FieldVisitor& v) {
    Collectable::VisitFields(v);
    v.Field("connectedTutorial", connectedTutorial);
}

void CollectableTutorial::Collected() {
    Collectable::Collected();
    if (TutorialHelper* tutorial = connectedTutorial.Get()) tutorial->tutorialObjectScanned = true;
}

}  // namespace game
