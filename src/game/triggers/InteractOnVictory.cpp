#include "game/triggers/InteractOnVictory.h"

#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Destroy.h"
#include "game/flow/GameControl.h"
#include "game/level/LevelControl.h"

namespace game {

ENGINE_REGISTER_COMPONENT(InteractOnVictory);

void InteractOnVictory::Start() {
    if (interactions.empty()) {
        engine::Log::Warning("No Interactions Found {0} ({1})", name(), TypeName());
        engine::Destroy(this);
    }
}

void InteractOnVictory::OnEnable() {
    victory_ = GameControl::OnVictory.Subscribe([this] { OnVictory(); });
}

void InteractOnVictory::OnDisable() {
    victory_.Reset();
}

void InteractOnVictory::OnVictory() {
    LevelControl* level = GameControl::CurrentLevel();
    if (!level || triggerSection != level->currentSection()) return;
    for (const InteractPlayer& interaction : interactions) GameControl::Interact(&interaction);
}

}  // namespace game
