#pragma once
// One body (outside, inside or tutorial) of a person.
// Partial: the mesh parts and the parasite; animator, face and zappables come with the characters.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/characters/Parasite.h"

namespace game {

class CharacterBody : public engine::Behaviour {
    ENGINE_COMPONENT(CharacterBody)
public:
    engine::Ref<Parasite> parasite;                     // cleared when the parasite is removed
    std::vector<engine::Ref<engine::GameObject>> meshGOs;  // mesh parts whose layer is switched

    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("parasite", parasite);
        v.Field("meshGOs", meshGOs);
    }
};

}  // namespace game
