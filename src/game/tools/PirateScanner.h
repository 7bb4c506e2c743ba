#pragma once
// The scanner with flames: they burn while the screen is on. Turned on while jammed it shows no
// flames, and they wait for the next time the scanner is turned on unjammed.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "game/tools/Scanner.h"

namespace game {

class PirateScanner : public Scanner {
    ENGINE_COMPONENT(PirateScanner)
  public:
    std::vector<engine::Ref<engine::ParticleSystem>> fireparticles;

    void OnScannerControl(bool scannerOn, engine::Vector3 worldPos) override;
    void DemoScreen(bool on) override;

    void VisitFields(engine::FieldVisitor& v) override;

  private:
    void Flames(bool burn);
};

}  // namespace game
