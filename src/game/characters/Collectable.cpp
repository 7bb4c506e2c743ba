/*
 * Puts an object on the level's list of collectables and takes it off once collected. Start
 * launches StartUpCR, which checks each frame for a current level, because RegisterWithLevel skips
 * the list when there is none.
 */
#include "game/characters/Collectable.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "game/flow/GameControl.h"
#include "game/level/LevelControl.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Collectable);

void Collectable::Start() {
    StartRoutine(StartUpCR());
}

engine::Routine Collectable::StartUpCR() {
    while (!GameControl::CurrentLevel()) co_await engine::NextFrame();
    RegisterWithLevel();
}

void Collectable::RegisterWithLevel() {
    gameObject().SetLayer(kCollectableLayer);
    if (LevelControl* level = GameControl::CurrentLevel())
        level->RegisterCollectable(&gameObject(), this, mySection);
}

// Leaves the object itself alive; a subclass that wants it gone destroys it, as the power crystal
// does.
void Collectable::Collected() {
    if (LevelControl* level = GameControl::CurrentLevel()) level->RemoveCollectableFromList(this);
}

void Collectable::VisitFields(engine::FieldVisitor& v) {
    v.Field("mySection", mySection);
    v.Field("collectionTime", collectionTime);
}

}  // namespace game
