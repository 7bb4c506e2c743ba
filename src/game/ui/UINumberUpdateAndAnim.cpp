/*
 * Shows integers on a text label, each with a scale "pop" driven by a curve. Numbers pass through
 * a first-in, first-out queue: UpdateText adds to it, and one routine, PopCR, drains it and writes
 * each formatted number partway through its pop. The animInProgress flag keeps a second routine
 * from starting while one runs, and numbers queued while the object is inactive wait for OnEnable.
 */
#include "game/ui/UINumberUpdateAndAnim.h"

#include <fmt/format.h>

#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

ENGINE_REGISTER_COMPONENT(UINumberUpdateAndAnim);

void UINumberUpdateAndAnim::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("format", format);
    v.Field("animInProgress", animInProgress);
    v.Field("numberText", numberText);
    v.Field("thisRect", thisRect);
    v.Field("textAnimCurve", textAnimCurve);
    v.Field("numberChangePoint", numberChangePoint);
    v.Field("animTime", animTime);
    v.Field("addStringAfter", addStringAfter);
    v.Field("addStringBefore", addStringBefore);
}

void UINumberUpdateAndAnim::Awake() {
    // References already set are kept; the lookup is only a fallback. A missing one is logged, and
    // later code checks for null and carries on.
    if (!numberText) numberText = GetComponent<engine::Text>();
    if (!numberText) engine::Log::Error("numberText not found on {0}", name());
    if (!thisRect) thisRect = GetComponent<engine::RectTransform>();
    if (!thisRect) engine::Log::Error("thisRect not found on {0}", name());
}

void UINumberUpdateAndAnim::OnEnable() {
    if (!animInProgress && !targetNumberQueue.empty()) StartRoutine(PopCR());
}

// Deactivation stops a running pop; without this the label would never pop again.
void UINumberUpdateAndAnim::OnDisable() {
    animInProgress = false;
}

void UINumberUpdateAndAnim::UpdateText(int target) {
    targetNumberQueue.push_back(target);
    // A running pop needs no restart, because its loop checks the queue again after each number.
    if (!animInProgress && gameObject().activeInHierarchy()) StartRoutine(PopCR());
}

std::string UINumberUpdateAndAnim::FormatNumber(int number) const {
    switch (format) {
        case Format::Score:
            return fmt::format("{}", number);
        case Format::Time: {
            // Seconds are padded to two digits: 125 gives 2 minutes and 5 left over, shown as
            // "2:05".
            const int minutes = number / 60;
            return fmt::format("{}:{:02}", minutes, number - minutes * 60);
        }
        case Format::TextBefore:
            return addStringBefore + fmt::format("{}", number);
        case Format::TextAfter:
            return fmt::format("{}", number) + addStringAfter;
        case Format::TextBeforeAndAfter:
            return addStringBefore + fmt::format("{}", number) + addStringAfter;
    }
    return {};
}

void UINumberUpdateAndAnim::WriteNextNumber() {
    if (targetNumberQueue.empty()) return;
    const int number = targetNumberQueue.front();
    targetNumberQueue.pop_front();
    // The number has already left the queue, so a missing label cannot stall PopCR.
    if (engine::Text* label = numberText.Get()) label->text = FormatNumber(number);
}

// One pop per queued number. The timer starts one frame in, so the first pose is already
// off the curve's start; the number is written on the first frame at or past the change point.
engine::Routine UINumberUpdateAndAnim::PopCR() {
    animInProgress = true;
    while (!targetNumberQueue.empty()) {
        // The count still includes the number about to be shown, so three or more waiting halves
        // both times, keeping the change at the same fraction of the pop.
        const bool hurry = targetNumberQueue.size() > 2;
        const float length = hurry ? animTime * 0.5f : animTime;
        const float changePoint = hurry ? numberChangePoint * 0.5f : numberChangePoint;
        float timer = engine::Time::deltaTime();
        bool written = false;
        while (timer < length) {
            if (engine::RectTransform* r = thisRect.Get())
                r->transform().SetLocalScale(glm::vec3(textAnimCurve.Evaluate(timer / length)));
            if (!written && timer >= changePoint) {
                WriteNextNumber();
                written = true;
            }
            co_await engine::NextFrame();
            timer += engine::Time::deltaTime();
        }
        // Covers a pop that ends before the change point is seen, as after a long frame or with
        // zero length. Without it the number would stay queued and the outer loop would repeat it.
        if (!written) WriteNextNumber();
    }
    animInProgress = false;
}

}  // namespace game
