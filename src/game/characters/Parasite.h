#pragma once
// The head parasite of an infected person's inside body: the part the gun zaps and removes
// while the person survives.
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class Parasite : public engine::Behaviour {
    ENGINE_COMPONENT(Parasite)
  public:
    std::vector<engine::Ref<engine::GameObject>> meshGOs;  // its mesh parts
    glm::vec3 shootOffset{0.0f};                           // aim point, in the parasite's frame
    glm::vec3 zapLocalPosition{-0.04f, 1.85f, 0.05f};      // where the gun lifts it, relative to the person
    bool zapped = false;                                   // set by the first zap that reaches it

    void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace game
