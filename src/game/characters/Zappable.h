#pragma once
// Marks a collider that a tap can hit: made a trigger on the zappable layer when the owner
// turns it on.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

namespace game {

class Zappable : public engine::Behaviour {
    ENGINE_COMPONENT(Zappable)
  public:
    engine::Ref<engine::Collider> coll;  // set on the template; without it the marker stays inert

    // coll becomes an enabled trigger and this object moves to the zappable layer.
    void InitZappable();
    // Disables coll; the layer stays.
    void DisableZappable();

    void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace game
