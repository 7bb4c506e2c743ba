#include "game/ui/UITalkText.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace game {

ENGINE_REGISTER_COMPONENT(UITalkText);

void UITalkText::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("talkText", talkText);
    v.Field("totalTalkTime", totalTalkTime);
    v.Field("textTimer", textTimer);
    v.Field("coroutineRunning", coroutineRunning);
    v.Field("runCoroutineOnStart", runCoroutineOnStart);
    v.Field("storedText", storedText);
}

void UITalkText::OnEnable() {
    if (!runCoroutineOnStart) return;
    runCoroutineOnStart = false;
    SpeakNewText(std::string(storedText));
}

void UITalkText::OnDisable() {
    ClearText();
}

void UITalkText::SpeakNewText(const std::string& speech) {
    engine::Text* label = talkText.Get();
    if (!label) {
        engine::Log::Warning("{0}: no talkText to show \"{1}\"", name(), speech);
        return;
    }
    if (!label->gameObject().activeInHierarchy() || !gameObject().activeInHierarchy()) {
        storedText = speech;
        runCoroutineOnStart = true;
        return;
    }
    label->text = speech;
    textTimer = 0.0f;
    textInfo = label->characters();
    for (size_t i = 0; i < textInfo->size(); ++i)
        if ((*textInfo)[i].isVisible) label->SetCharacterAlpha(static_cast<int>(i), 0);
    // A reveal started this frame has not set coroutineRunning yet; two would type twice as fast.
    if (!coroutineRunning && !engine::Runtime::Current().routines().IsRunning(reveal_))
        reveal_ = StartRoutine(RevealCR());
}

void UITalkText::ClearText() {
    if (engine::Text* label = talkText.Get()) label->text.clear();
    textTimer = 0.0f;
    textInfo.reset();
    storedText.clear();
    runCoroutineOnStart = false;
}

void UITalkText::SetAlphas(float revealed) {
    engine::Text* label = talkText.Get();
    if (!label || !textInfo) return;
    const int whole = static_cast<int>(std::floor(revealed));
    const int partial = static_cast<int>(std::ceil(revealed));
    const auto partialAlpha =
        static_cast<uint8_t>(std::lround(255.0f * (revealed - static_cast<float>(whole))));
    const int count = std::min(static_cast<int>(textInfo->size()), label->characterCount());
    for (int i = 0; i < count; ++i) {
        if (!(*textInfo)[static_cast<size_t>(i)].isVisible) continue;
        label->SetCharacterAlpha(i, i <= whole ? 255 : (i <= partial ? partialAlpha : 0));
    }
}

// Frame 0: the line is written fully transparent. From frame 1 on, each frame first checks
// for a cleared line or a tap, then advances the timer and reveals. A tap ends the reveal at
// once with the whole line shown.
engine::Routine UITalkText::RevealCR() {
    co_await engine::NextFrame();
    coroutineRunning = true;
    while (textTimer < totalTalkTime) {
        if (!textInfo) {
            coroutineRunning = false;
            co_return;
        }
        if (engine::Input::PrimaryDown()) break;
        textTimer += engine::Time::deltaTime();
        const float share = totalTalkTime > 0.0f ? std::clamp(textTimer / totalTalkTime, 0.0f, 1.0f) : 1.0f;
        SetAlphas(share * static_cast<float>(textInfo->size()));
        co_await engine::NextFrame();
    }
    SetAlphas(textInfo ? static_cast<float>(textInfo->size()) : 0.0f);
    coroutineRunning = false;
}

}  // namespace game
