#include "game/ui/SwerveTutorial.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SwerveTutorial);

void SwerveTutorial::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("handRect", handRect);
    v.Field("fadeTime", fadeTime);
    v.Field("fadeImages", fadeImages);
    v.Field("show", show);
    v.Field("startPos", startPos);
    v.Field("speed", speed);
    v.Field("xScale", xScale);
    v.Field("yScale", yScale);
}

void SwerveTutorial::Awake() {
    loadedAt_ = engine::Time::time();
}

void SwerveTutorial::OnEnable() {
    SetAlpha(0.0f);
    show = true;
    StartRoutine(FadeCR());
}

void SwerveTutorial::HideTutorial() {
    show = false;
    if (gameObject().activeInHierarchy()) StartRoutine(FadeCR());
}

void SwerveTutorial::Update() {
    engine::RectTransform* hand = handRect.Get();
    if (!hand) return;
    const float t = engine::Time::time() - loadedAt_;
    hand->anchoredPosition =
        startPos + glm::vec2(std::sin(0.5f * speed * t) * xScale, -std::sin(speed * t) * yScale);
}

void SwerveTutorial::SetAlpha(float alpha) {
    for (const auto& image : fadeImages)
        if (engine::Image* i = image.Get()) i->color.a = alpha;
}

// Both directions share `show`: a fade still running when the direction changes turns round.
engine::Routine SwerveTutorial::FadeCR() {
    float timer = show ? engine::Time::deltaTime() : fadeTime - engine::Time::deltaTime();
    // Runs until the timer reaches the end the fade is heading for (a first frame of zero length
    // must not end a fade-in as if it had faded out).
    while (show ? timer < fadeTime : timer > 0.0f) {
        SetAlpha(timer / fadeTime);
        co_await engine::NextFrame();
        timer += show ? engine::Time::deltaTime() : -engine::Time::deltaTime();
    }
    // Where the timer ran out says which way the fade ended.
    if (timer >= fadeTime) {
        SetAlpha(1.0f);
    } else {
        SetAlpha(0.0f);
        gameObject().SetActive(false);
    }
}

}  // namespace game
