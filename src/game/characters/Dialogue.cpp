/*
 * Shows a dialogue line and times how long it stays. A speaker calls PresentDialogueLine and then
 * waits on HoldDialogueLine; the two share no state, so the order is up to the caller.
 */
#include "game/characters/Dialogue.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/flow/GameControl.h"
#include "game/level/CameraControl.h"
#include "game/ui/UIControl.h"
#include "game/ui/UITalkText.h"

namespace game {

namespace {
constexpr float kLineShakeTime = 0.5f;
constexpr float kEarlyTapTime = 0.5f;
}  // namespace

void Dialogue::VisitFields(engine::FieldVisitor& v) {
    v.Field("speech", speech);
    v.Field("animation", animation);
    v.Field("face", face);
    v.Field("maxWaitTime", maxWaitTime);
    v.Field("screenShake", screenShake);
}

void PresentDialogueLine(const Dialogue& line) {
    UIControl* ui = UIControl::inst.Get();
    // A missing UI only drops the text; the shake below still runs if the line asks for it.
    if (UITalkText* talk = ui ? ui->alienKingTalkText.Get() : nullptr) talk->SpeakNewText(line.speech);
    if (!line.screenShake) return;
    GameControl* gc = GameControl::inst.Get();
    if (CameraControl* cam = gc ? gc->activeCamera() : nullptr) cam->CameraShake(kLineShakeTime);
}

engine::Routine HoldDialogueLine(float maxWaitTime) {
    float lineTimer = 0.0f;
    bool earlyTapCounted = false;
    while (lineTimer < maxWaitTime) {
        // Waiting a frame before reading input keeps the tap that ended the previous line from
        // ending this one too.
        co_await engine::NextFrame();
        lineTimer += engine::Time::deltaTime();
        if (!engine::Input::PrimaryDown()) continue;
        // A lone tap at 0.3 s is swallowed, a second at 0.4 s ends the line, and a first tap at
        // 0.6 s ends it directly.
        if (!earlyTapCounted && lineTimer < kEarlyTapTime) {
            earlyTapCounted = true;
            continue;
        }
        break;
    }
}

}  // namespace game
