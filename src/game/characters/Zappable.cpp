#include "game/characters/Zappable.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "game/common/Constants.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Zappable);

void Zappable::InitZappable() {
    engine::Collider* c = coll.Get();
    if (!c) return;
    c->isTrigger = true;
    c->SetEnabled(true);
    gameObject().SetLayer(Constants::layerZappable);
}

void Zappable::DisableZappable() {
    if (engine::Collider* c = coll.Get()) c->SetEnabled(false);
}

void Zappable::VisitFields(engine::FieldVisitor& v) {
    v.Field("coll", coll);
}

}  // namespace game
