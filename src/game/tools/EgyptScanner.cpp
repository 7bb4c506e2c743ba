#include "game/tools/EgyptScanner.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/MathUtil.h"
#include "engine/base/Random.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

ENGINE_REGISTER_COMPONENT(EgyptScanner);

namespace {
float RandomIn(const engine::Vector2& range) {
    return engine::Random::Range(range.x, range.y);
}
}  // namespace

void EgyptScanner::Start() {
    Scanner::Start();
    const size_t n = rayCastStartOffset.size();
    if (downRaycastOffset.size() != n || upRaycastOffset.size() != n || downRaycastRadius.size() != n ||
        upRaycastRadius.size() != n)
        engine::Log::Warning("{}: the eye's narrow and wide sample sets need {} entries each",
                             gameObject().name(), n);
}

void EgyptScanner::NarrowAndAhead() {
    eyeWidenTarget = false;
    eyeLookTarget = 0;
}

void EgyptScanner::PlaceCollectionRect(const engine::Vector3& localPosition) {
    if (engine::RectTransform* rect = collectionRect.Get()) rect->transform().SetLocalPosition(localPosition);
}

void EgyptScanner::OnScannerControl(bool scannerOn, engine::Vector3 worldPos) {
    if (scannerOn && !screenOn) {
        const float now = engine::Time::time();
        eyeResizeTime = now + RandomIn(eyeNarrowRange);
        eyeLookTime = now + RandomIn(eyeLookRange);
        NarrowAndAhead();
    }
    Scanner::OnScannerControl(scannerOn, worldPos);
}

// The fade runs also when jammed: the eye opens, then the jam objects show on its off-coloured screen.
engine::Routine EgyptScanner::ScreenOnOff() {
    screenChanging = true;
    for (const auto& go : jammedGOs)
        if (engine::GameObject* g = go.Get()) {
            g->SetActive(false);
            NarrowAndAhead();
        }
    const engine::Ref<EgyptScanner> self = this;
    co_await FadeAndSettle();
    if (!self) co_return;
    if (screenOn && ScannerJammed())
        for (const auto& go : jammedGOs)
            if (engine::GameObject* g = go.Get()) g->SetActive(true);
}

void EgyptScanner::ClearScreen(float lerp) {
    if (demoMode || !ScannerJammed())
        BlendScreenColour(offScreenColor, onScreenColor, lerp, true);
    else
        SetScreenColour(offScreenColor, true);
    // The fade can overshoot its ends by a frame; weights stay within 0..100.
    lerp = engine::Clamp01(lerp);
    const float open = lerp * 100.0f;
    for (const auto& ref : blendRenderers) {
        engine::SkinnedMeshRenderer* eye = ref.Get();
        if (!eye) continue;
        eye->SetBlendShapeWeight(kWiden, std::min(eye->GetBlendShapeWeight(kWiden), open));
        eye->SetBlendShapeWeight(kClosed, (1.0f - lerp) * 100.0f);
        eye->SetBlendShapeWeight(kLookOneWay, std::min(eye->GetBlendShapeWeight(kLookOneWay), open));
        eye->SetBlendShapeWeight(kLookOtherWay, std::min(eye->GetBlendShapeWeight(kLookOtherWay), open));
    }
    PlaceCollectionRect(collectionPosition);
}

void EgyptScanner::Update() {
    if (!screenOn || screenChanging || (!demoMode && ScannerJammed())) return;
    const float now = engine::Time::time();
    if (now > eyeResizeTime) {
        eyeWidenTarget = !eyeWidenTarget;
        eyeResizeTime = now + RandomIn(eyeWidenTarget ? eyeWideRange : eyeNarrowRange);
    }
    if (now > eyeLookTime) {
        eyeLookTime = now + RandomIn(eyeLookRange);
        eyeLookTarget = engine::RoundToInt(engine::Random::Range(-1.49f, 1.49f));
    }
    const float dt = engine::Time::deltaTime();
    eyeWidenFrameSpeed = eyeWidenSpeed * dt;
    eyeLookFrameSpeed = eyeLookSpeed * dt;
    const float lookOneWay = eyeLookTarget < 0 ? 100.0f : 0.0f;
    const float lookOtherWay = eyeLookTarget > 0 ? 100.0f : 0.0f;
    bool anyEye = false;
    for (const auto& ref : blendRenderers) {
        engine::SkinnedMeshRenderer* eye = ref.Get();
        if (!eye) continue;
        anyEye = true;
        const float widen = engine::MoveTowards(eye->GetBlendShapeWeight(kWiden),
                                                eyeWidenTarget ? 100.0f : 0.0f, eyeWidenFrameSpeed);
        eye->SetBlendShapeWeight(kWiden, widen);
        UpDownblendLerp = widen * 0.01f;
        eye->SetBlendShapeWeight(kLookOneWay, engine::MoveTowards(eye->GetBlendShapeWeight(kLookOneWay),
                                                                  lookOneWay, eyeLookFrameSpeed));
        eye->SetBlendShapeWeight(kLookOtherWay, engine::MoveTowards(eye->GetBlendShapeWeight(kLookOtherWay),
                                                                    lookOtherWay, eyeLookFrameSpeed));
    }
    if (!anyEye) return;
    PlaceCollectionRect(engine::Lerp(collectionPosition, collectionOpenPosition, UpDownblendLerp));
    // Sets of unequal length (warned about at start) move only the entries all of them have.
    const size_t points =
        std::min({rayCastStartOffset.size(), downRaycastOffset.size(), upRaycastOffset.size()});
    for (size_t k = 0; k < points; ++k)
        rayCastStartOffset[k] = engine::Lerp(downRaycastOffset[k], upRaycastOffset[k], UpDownblendLerp);
    const size_t radii = std::min({rayCastRadius.size(), downRaycastRadius.size(), upRaycastRadius.size()});
    for (size_t k = 0; k < radii; ++k)
        rayCastRadius[k] = engine::Lerp(downRaycastRadius[k], upRaycastRadius[k], UpDownblendLerp);
}

void EgyptScanner::VisitFields(engine::FieldVisitor& v) {
    Scanner::VisitFields(v);
    v.Field("blendRenderers", blendRenderers);
    v.Field("eyeLookRange", eyeLookRange);
    v.Field("eyeLookTime", eyeLookTime);
    v.Field("eyeNarrowRange", eyeNarrowRange);
    v.Field("eyeWideRange", eyeWideRange);
    v.Field("eyeResizeTime", eyeResizeTime);
    v.Field("collectionRect", collectionRect);
    v.Field("collectionPosition", collectionPosition);
    v.Field("collectionOpenPosition", collectionOpenPosition);
    v.Field("downRaycastOffset", downRaycastOffset);
    v.Field("downRaycastRadius", downRaycastRadius);
    v.Field("upRaycastOffset", upRaycastOffset);
    v.Field("upRaycastRadius", upRaycastRadius);
    v.Field("eyeLookSpeed", eyeLookSpeed);
    v.Field("eyeLookFrameSpeed", eyeLookFrameSpeed);
    v.Field("eyeWidenSpeed", eyeWidenSpeed);
    v.Field("eyeWidenFrameSpeed", eyeWidenFrameSpeed);
    v.Field("eyeWidenTarget", eyeWidenTarget);
    v.Field("eyeLookTarget", eyeLookTarget);
    v.Field("UpDownblendLerp", UpDownblendLerp);
    v.Field("offScreenColor", offScreenColor);
    v.Field("onScreenColor", onScreenColor);
}

}  // namespace game
