#pragma once
// The phone: two flaps open as the screen comes on and close as it goes off. Jammed, the flaps
// still move but the screen stays dark behind them while the jam objects show.
#include "engine/base/MathTypes.h"
#include "engine/core/Ref.h"
#include "game/tools/Scanner.h"

namespace game {

class SmartPhoneScanner : public Scanner {
    ENGINE_COMPONENT(SmartPhoneScanner)
  public:
    engine::Ref<engine::GameObject> topFlap;
    engine::Ref<engine::GameObject> botFlap;
    engine::Quaternion topFlapOpenRot{1.0f, 0.0f, 0.0f, 0.0f};  // closed is the identity
    engine::Quaternion botFlapOpenRot{1.0f, 0.0f, 0.0f, 0.0f};

    engine::Routine ScreenOnOff() override;
    void ClearScreen(float lerp) override;

    void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace game
