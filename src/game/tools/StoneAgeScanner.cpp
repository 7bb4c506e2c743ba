#include "game/tools/StoneAgeScanner.h"

#include <cmath>

#include "engine/base/MathUtil.h"
#include "engine/base/Random.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/flow/GameControl.h"

namespace game {

ENGINE_REGISTER_COMPONENT(StoneAgeScanner);

void StoneAgeScanner::ClearScreen(float lerp) {
    BlendScreenColour(offScreenColor, onScreenColor, lerp, false);
}

void StoneAgeScanner::Update() {
    if (!screenOn) return;
    const float dt = engine::Time::deltaTime();
    timerModifier =
        !GameControl::CurrentLevel() || ScannerJammed() ? engine::Random::Range(-1.0f, 2.0f) : 1.0f;
    timer += dt * timerModifier;
    // A cycle of no length stands still instead of dividing by zero.
    knobLerp = knobTime > 0.0f ? engine::Repeat(timer, knobTime) / knobTime : 0.0f;
    if (ringTime > 0.0f) {
        const float r = ringTime;
        ringLerp[0] = (r - std::fabs(engine::Repeat(timer, 2.0f * r) - r)) / r;
        ringLerp[1] = (r - std::fabs(engine::Repeat(timer + r, 2.0f * r) - r)) / r;
    }

    for (size_t i = 0; i < knobs.size() && i < knobRotateCurves.size(); ++i)
        if (engine::GameObject* knob = knobs[i].Get())
            knob->transform().Rotate(engine::Vector3(0.0f, 0.0f, 1.0f),
                                     knobRotateSpeed * knobRotateCurves[i].Evaluate(knobLerp) * dt);
    for (size_t i = 0; i < winders.size() && i < winderSpeeds.size(); ++i)
        if (engine::GameObject* winder = winders[i].Get())
            winder->transform().Rotate(engine::Vector3(0.0f, 1.0f, 0.0f),
                                       winderSpeeds[i] * timerModifier * dt);
    for (size_t i = 0; i < rings.size() && i < ringLerp.size(); ++i) {
        engine::GameObject* ring = rings[i].Get();
        if (!ring) continue;
        engine::Transform& t = ring->transform();
        engine::Vector3 p = t.localPosition();
        p.y = engine::Lerp(ringHeights.x, ringHeights.y, ringLerp[i]);
        t.SetLocalPosition(p);
        if (i >= ropes.size()) continue;
        if (engine::LineRenderer* rope = ropes[i].Get(); rope && rope->positionCount() > 0) {
            storedRopePos = rope->GetPosition(0);
            storedRopePos.y = p.y + ropeToRingOffset;
            rope->SetPosition(0, storedRopePos);
        }
    }
}

void StoneAgeScanner::VisitFields(engine::FieldVisitor& v) {
    Scanner::VisitFields(v);
    v.Field("timer", timer);
    v.Field("knobs", knobs);
    v.Field("knobRotateCurves", knobRotateCurves);
    v.Field("knobRotateSpeed", knobRotateSpeed);
    v.Field("knobTime", knobTime);
    v.Field("knobLerp", knobLerp);
    v.Field("winders", winders);
    v.Field("winderSpeeds", winderSpeeds);
    v.Field("rings", rings);
    v.Field("ropes", ropes);
    v.Field("ringHeights", ringHeights);
    v.Field("ropeToRingOffset", ropeToRingOffset);
    v.Field("ringTime", ringTime);
    v.Field("ringLerp", ringLerp);
    v.Field("storedRopePos", storedRopePos);
    v.Field("offScreenColor", offScreenColor);
    v.Field("onScreenColor", onScreenColor);
    v.Field("timerModifier", timerModifier);
}

}  // namespace game
