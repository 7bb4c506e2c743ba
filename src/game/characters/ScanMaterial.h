#pragma once
// Obsolete marker; it only reminds level authors to remove it.
#include "engine/core/Behaviour.h"

namespace game {

class ScanMaterial : public engine::Behaviour {
    ENGINE_COMPONENT(ScanMaterial)
  protected:
    void Awake() override;
};

}  // namespace game
