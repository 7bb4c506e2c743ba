/*
 * Adds moving trails and a colour-blended screen to Scanner, which still does the positioning, the
 * fade timing and the search. The overrides act around the base calls, while Update turns the
 * spinners and switches the two stencil trails each frame the screen is on. Demo mode ignores both
 * the jam and a missing level.
 */
#include "game/tools/MiddleAgeScanner.h"

#include "engine/base/Random.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/flow/GameControl.h"

namespace game {

ENGINE_REGISTER_COMPONENT(MiddleAgeScanner);

void MiddleAgeScanner::OrbitingTrailsEmit(bool emit) {
    for (const auto& ref : orbitingTrails)
        if (engine::TrailRenderer* trail = ref.Get()) trail->emitting = emit;
}

void MiddleAgeScanner::OnScannerControl(bool scannerOn, engine::Vector3 worldPos) {
    // Compared before the base call, which sets screenOn to scannerOn and would hide the change.
    if (scannerOn != screenOn) OrbitingTrailsEmit(scannerOn);
    Scanner::OnScannerControl(scannerOn, worldPos);
}

void MiddleAgeScanner::DemoScreen(bool on) {
    Scanner::DemoScreen(on);
    if (on) OrbitingTrailsEmit(true);
}

engine::Routine MiddleAgeScanner::ScreenOnOff() {
    // A jammed screen gets its colour here because the base routine then returns without fading,
    // so ClearScreen never writes one.
    if (!demoMode && ScannerJammed()) SetScreenColour(jammedScreenColor, false);
    co_await Scanner::ScreenOnOff();
}

void MiddleAgeScanner::ClearScreen(float lerp) {
    // Replaces the shader value written by the base version; the base fade calls this with 0 for
    // off and 1 for on.
    BlendScreenColour(offScreenColor, onScreenColor, lerp, false);
}

float MiddleAgeScanner::StencilTrailLength() const {
    const engine::TrailRenderer* trail = stencilTrail.Get();
    if (!trail) return 0.0f;
    // Adds up the straight pieces between neighbouring points, so pieces of 0.04 and 0.07 give
    // 0.11, just over the default minLength. Fewer than two points give 0.
    float length = 0.0f;
    for (int i = 1; i < trail->positionCount(); ++i)
        length += glm::length(trail->GetPosition(i) - trail->GetPosition(i - 1));
    return length;
}

void MiddleAgeScanner::Update() {
    if (!screenOn) return;
    const bool jammed = ScannerJammed();
    // Without a level, or jammed, a new factor is drawn each frame; a negative one turns the
    // spinners backwards, which makes them jitter.
    timerModifier =
        demoMode || (GameControl::CurrentLevel() && !jammed) ? 1.0f : engine::Random::Range(-1.0f, 2.0f);
    const float step = engine::Time::deltaTime() * timerModifier;
    // Bounded by both lists, so a spinner without a matching vector is left still.
    for (size_t i = 0; i < 2 && i < orbitingTrailsSpinners.size() && i < orbitingTrailSpinnerVectors.size();
         ++i)
        if (engine::GameObject* spinner = orbitingTrailsSpinners[i].Get())
            spinner->transform().Rotate(orbitingTrailSpinnerVectors[i] * step, engine::Space::Self);
    engine::TrailRenderer* window = stencilTrail.Get();
    engine::TrailRenderer* colour = stencilColorTrail.Get();
    if (jammed && !demoMode) {
        if (window) window->emitting = false;
        if (colour) colour->emitting = false;
        return;
    }
    if (window) window->emitting = true;
    if (colour) colour->emitting = StencilTrailLength() > minLength;
}

void MiddleAgeScanner::VisitFields(engine::FieldVisitor& v) {
    Scanner::VisitFields(v);
    v.Field("orbitingTrailsSpinners", orbitingTrailsSpinners);
    v.Field("orbitingTrailSpinnerVectors", orbitingTrailSpinnerVectors);
    v.Field("orbitingTrails", orbitingTrails);
    v.Field("stencilTrail", stencilTrail);
    v.Field("stencilColorTrail", stencilColorTrail);
    v.Field("minLength", minLength);
    v.Field("offScreenColor", offScreenColor);
    v.Field("onScreenColor", onScreenColor);
    v.Field("jammedScreenColor", jammedScreenColor);
    v.Field("timerModifier", timerModifier);
}

}  // namespace game
