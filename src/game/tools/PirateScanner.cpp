/*
 * Switches a list of flame particle systems when the scanner turns on or off, and leaves the
 * screen, movement and search to Scanner.
 */
#include "game/tools/PirateScanner.h"

#include "engine/core/ComponentRegistry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(PirateScanner);

void PirateScanner::Flames(bool burn) {
    for (const auto& ref : fireparticles)
        if (engine::ParticleSystem* flame = ref.Get()) {
            if (burn)
                flame->Play();
            else
                flame->Stop();
        }
}

void PirateScanner::OnScannerControl(bool scannerOn, engine::Vector3 worldPos) {
    // Tested before the base call, which overwrites screenOn. The jam is read only at this moment.
    if (scannerOn != screenOn) Flames(scannerOn && !ScannerJammed());
    Scanner::OnScannerControl(scannerOn, worldPos);
}

void PirateScanner::DemoScreen(bool on) {
    Scanner::DemoScreen(on);
    if (on) Flames(true);
}

void PirateScanner::VisitFields(engine::FieldVisitor& v) {
    Scanner::VisitFields(v);
    v.Field("fireparticles", fireparticles);
}

}  // namespace game
