#include "game/ui/ScoreRiser.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Destroy.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ScoreRiser);

void ScoreRiser::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("thisRect", thisRect);
    v.Field("riserText", riserText);
    v.Field("startPos", startPos);
    v.Field("riseHeight", riseHeight);
    v.Field("riseTime", riseTime);
    v.Field("scaleCurve", scaleCurve);
    v.Field("runningCR", runningCR);
    v.Field("timer", timer);
    v.Field("myPool", myPool);
}

// Deactivation stops the rise; a riser taken from a pool again must be able to rise.
void ScoreRiser::OnDisable() {
    runningCR = false;
}

void ScoreRiser::InitializeRiser(glm::vec2 inStartPos, const std::string& inRiserText, float fontSize) {
    if (!thisRect) thisRect = GetComponent<engine::RectTransform>();
    if (!riserText) riserText = GetComponent<engine::Text>();
    if (!thisRect || !riserText) {
        engine::Destroy(&gameObject());
        return;
    }
    startPos = inStartPos;
    thisRect->anchoredPosition = startPos;
    riserText->text = inRiserText;
    riserText->fontSize = fontSize;
    timer = 0.0f;
    if (!runningCR) {
        runningCR = true;
        StartRoutine(RiseCR());
    }
}

engine::Routine ScoreRiser::RiseCR() {
    timer = 0.0f;
    while (timer < riseTime) {
        const float share = riseTime > 0.0f ? timer / riseTime : 1.0f;
        if (engine::RectTransform* r = thisRect.Get()) {
            r->anchoredPosition = startPos + glm::vec2(0.0f, riseHeight * std::clamp(share, 0.0f, 1.0f));
            r->transform().SetLocalScale(glm::vec3(std::clamp(scaleCurve.Evaluate(share), 0.0f, 1.0f)));
        }
        co_await engine::NextFrame();
        timer += engine::Time::deltaTime();
    }
    runningCR = false;
    if (myPool == Pools::pool::missRiser && Pools::missRiserPool) Pools::missRiserPool->Release(this);
}

}  // namespace game
