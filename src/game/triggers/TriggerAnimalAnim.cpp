#include "game/triggers/TriggerAnimalAnim.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TriggerAnimalAnim);

void TriggerAnimalAnim::VisitFields(engine::FieldVisitor& v) {
    Triggerable::VisitFields(v);
    v.Field("animalToChangeAnim", animalToChangeAnim);
    v.Field("animToChangeTo", animToChangeTo);
    v.Field("animToResetTo", animToResetTo);
}

void TriggerAnimalAnim::SetAll(AnimalSetAnim::AnimalAnims anim) {
    for (const auto& animal : animalToChangeAnim)
        if (AnimalSetAnim* a = animal.Get()) a->SetAnim(anim);
}

}  // namespace game
