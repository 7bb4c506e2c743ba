#include "game/flow/Splash.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/content/SceneManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/services/Application.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Splash);

namespace {
constexpr int kMainScene = 1;
constexpr float kHeldLoadComplete = 0.9f;  // where a load with its activation held stops
}  // namespace

void Splash::Start() {
    StartRoutine(StartCR());
}

// The splash shows for at least fadeTime + 1 s + fadeTime; a slow main scene keeps the picture
// up, unfaded, until it is built. Allowing activation replaces this scene (and this sequence).
engine::Routine Splash::StartCR() {
    if (engine::Image* image = foreGround.Get())
        remembered_ = image->color;
    else
        engine::Log::Error("Splash: no foreGround image to fade");
    engine::AsyncOperation load =
        engine::SceneManager::LoadSceneAsync(kMainScene, engine::LoadSceneMode::Single);
    load.SetAllowSceneActivation(false);

    // Where the platform already showed the picture, that time counts towards the fade-in and
    // the hold: the picture is up at once and stays no less long in all.
    const double shown = engine::Application::startPictureSeconds;
    if (shown > 0.0) {
        SetAlpha(0.0f);
        const double rest = fadeTime + 1.0 - shown;
        if (rest > 0.0) co_await engine::WaitSeconds(rest);
    } else {
        co_await Fade(false);
        co_await engine::WaitSeconds(1.0);
    }
    while (load.progress() < kHeldLoadComplete) co_await engine::NextFrame();
    co_await Fade(true);
    load.SetAllowSceneActivation(true);
}

// One step a frame, the first in this frame: the alpha follows the time faded so far.
engine::Routine Splash::Fade(bool out) {
    float elapsed = 0.0f;
    while (elapsed < fadeTime) {
        elapsed += engine::Time::deltaTime();
        const float t = std::clamp(elapsed / fadeTime, 0.0f, 1.0f);
        SetAlpha(out ? t : 1.0f - t);
        co_await engine::NextFrame();
    }
}

void Splash::SetAlpha(float alpha) {
    engine::Image* image = foreGround.Get();
    if (!image) return;
    image->color = remembered_;
    image->color.a = alpha;
}

void Splash::VisitFields(engine::FieldVisitor& v) {
    v.Field("foreGround", foreGround);
    v.Field("fadeTime", fadeTime);
}

}  // namespace game
