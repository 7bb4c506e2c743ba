#include "game/triggers/InteractOnFailure.h"

#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Destroy.h"
#include "engine/core/FieldVisitor.h"
#include "game/characters/Character.h"
#include "game/flow/GameControl.h"

namespace game {

ENGINE_REGISTER_COMPONENT(InteractOnFailure);

void InteractOnFailure::VisitFields(engine::FieldVisitor& v) {
    v.Field("interactions", interactions);
    v.Field("charactersToCheck", charactersToCheck);
    v.Field("resetTrigger", resetTrigger);
}

void InteractOnFailure::Start() {
    if (interactions.empty()) {
        engine::Log::Warning("No Interactions Found {0} ({1})", name(), TypeName());
        engine::Destroy(this);
    }
    if (charactersToCheck.empty()) {
        engine::Log::Warning("No Characters To Check {0} ({1})", name(), TypeName());
        engine::Destroy(this);
    }
}

void InteractOnFailure::Update() {
    // Removal waits for the end of the frame; until then it must not fire again.
    if (IsDestroying() || !GameControl::CurrentLevel() || !GameControl::InitialTouch()) return;
    for (const auto& watched : charactersToCheck) {
        const Character* c = watched.Get();
        if (c && c->GetCurrentStatus() != CharacterStatus::Dead) continue;
        for (const InteractPlayer& interaction : interactions) GameControl::Interact(&interaction);
        engine::Destroy(this);
        return;
    }
}

}  // namespace game
