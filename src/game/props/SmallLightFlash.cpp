/*
 * Switches a lamp's shared material whenever the game time reaches nextFlash, then draws the next
 * time from timeRange. Start finds the renderer and picks a random first state. A lamp with
 * scanner set also listens to the scanner's control event while enabled, and scannerOn then
 * decides whether a switch may light it.
 */
#include "game/props/SmallLightFlash.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Destroy.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/level/PlayerInput.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SmallLightFlash);

void SmallLightFlash::Start() {
    if (!mRend) mRend = GetComponent<engine::MeshRenderer>();
    if (!mRend) {
        engine::Log::Warning("Mesh Renderer not found {}", gameObject().name());
        engine::Destroy(this);
        return;
    }
    // The first wait may be as short as 0, which spreads out lamps that start together.
    nextFlash = engine::Time::time() + engine::Random::Range(0.0f, timeRange.y);
    flashOn = engine::Random::value() >= 0.5f;
    mRend->SetSharedMaterial(flashOn ? lightOnMat : lightOffMat);
}

void SmallLightFlash::OnEnable() {
    if (!scanner) return;
    // The callback captures this, so OnDisable drops the subscription.
    control_ = PlayerInput::OnScannerControl.Subscribe([this](bool on, engine::Vector3) { OnScanner(on); });
    scannerOn = false;
    nextFlash = engine::Time::time();
}

void SmallLightFlash::OnDisable() {
    control_.Reset();
}

void SmallLightFlash::OnScanner(bool on) {
    scannerOn = on;
    // Makes the switch due at once, so the lamp goes dark at its next update instead of finishing
    // its wait.
    if (!on) nextFlash = engine::Time::time();
}

void SmallLightFlash::Update() {
    engine::MeshRenderer* r = mRend.Get();
    const float now = engine::Time::time();
    if (!r || now < nextFlash) return;
    // While scannerOn is false each switch picks the off material, though flashOn keeps
    // alternating underneath.
    r->SetSharedMaterial(!flashOn && scannerOn ? lightOnMat : lightOffMat);
    flashOn = !flashOn;
    nextFlash = now + engine::Random::Range(timeRange.x, timeRange.y);
}

void SmallLightFlash::VisitFields(engine::FieldVisitor& v) {
    v.Field("scanner", scanner);
    v.Field("scannerOn", scannerOn);
    v.Field("lightOffMat", lightOffMat);
    v.Field("lightOnMat", lightOnMat);
    v.Field("timeRange", timeRange);
    v.Field("mRend", mRend);
    v.Field("nextFlash", nextFlash);
    v.Field("flashOn", flashOn);
}

}  // namespace game
