#include "game/tools/SmartPhoneScanner.h"

#include "engine/base/MathUtil.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SmartPhoneScanner);

engine::Routine SmartPhoneScanner::ScreenOnOff() {
    screenChanging = true;
    if (!demoMode && ScannerJammed()) {
        for (const auto& go : jammedGOs)
            if (engine::GameObject* g = go.Get()) g->SetActive(screenOn);
        Scanner::ClearScreen(0.0f);
    }
    co_await FadeAndSettle();
}

void SmartPhoneScanner::ClearScreen(float lerp) {
    const engine::Quaternion closed(1.0f, 0.0f, 0.0f, 0.0f);
    if (engine::GameObject* flap = topFlap.Get())
        flap->transform().SetLocalRotation(engine::Lerp(closed, topFlapOpenRot, lerp));
    if (engine::GameObject* flap = botFlap.Get())
        flap->transform().SetLocalRotation(engine::Lerp(closed, botFlapOpenRot, lerp));
    if (demoMode || !ScannerJammed()) Scanner::ClearScreen(lerp);
}

void SmartPhoneScanner::VisitFields(engine::FieldVisitor& v) {
    Scanner::VisitFields(v);
    v.Field("topFlap", topFlap);
    v.Field("botFlap", botFlap);
    v.Field("topFlapOpenRot", topFlapOpenRot);
    v.Field("botFlapOpenRot", botFlapOpenRot);
}

}  // namespace game
