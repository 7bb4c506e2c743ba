#include "game/ui/ArrowBounce.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ArrowBounce);

void ArrowBounce::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("bounceTime", bounceTime);
    v.Field("bounceHeight", bounceHeight);
    v.Field("bounceCurve", bounceCurve);
    v.Field("xScaleCurve", xScaleCurve);
    v.Field("yScaleCurve", yScaleCurve);
    v.Field("startLocalPos", startLocalPos);
    v.Field("jumpLocalPos", jumpLocalPos);
    v.Field("samplePos", samplePos);
}

void ArrowBounce::Awake() {
    startLocalPos = transform().localPosition();
    jumpLocalPos = startLocalPos + bounceHeight;
}

void ArrowBounce::Update() {
    // A zero loop length would divide by zero; such an arrow rests at its start.
    if (bounceTime <= 0.0f) return;
    samplePos = std::fmod(engine::Time::time(), bounceTime) / bounceTime;
    const float lift = std::clamp(bounceCurve.Evaluate(samplePos), 0.0f, 1.0f);
    transform().SetLocalPosition(startLocalPos + (jumpLocalPos - startLocalPos) * lift);
    transform().SetLocalScale({xScaleCurve.Evaluate(samplePos), yScaleCurve.Evaluate(samplePos), 1.0f});
}

}  // namespace game
