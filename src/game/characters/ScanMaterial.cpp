/*
 * Logs one line on Awake, giving the object's name and id index so that it can be found.
 */
#include "game/characters/ScanMaterial.h"

#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ScanMaterial);

void ScanMaterial::Awake() {
    engine::Log::Info("Remove ScanMaterial script from {0} : {1}", gameObject().name(),
                      gameObject().Id().index);
}

}  // namespace game
