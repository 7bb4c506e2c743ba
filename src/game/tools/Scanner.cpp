/*
 * Moves a hand-held scanner to the pointed position, fades its screen and collects what it is held
 * over. Input events reach OnScannerControl between OnEnable and OnDisable; a change of state
 * there starts ScreenOnOff for the fade and, when turning on, CheckForCollectables for the search.
 * Both routines read screenOn anew each frame, so setting it is enough to turn the fade round or
 * end the search. screenChanging keeps a second fade from starting while one runs.
 */
#include "game/tools/Scanner.h"

#include "engine/base/MathUtil.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "game/characters/Collectable.h"
#include "game/common/Constants.h"
#include "game/flow/GameControl.h"
#include "game/level/AudioManager.h"
#include "game/level/LevelControl.h"
#include "game/level/PlayerInput.h"
#include "game/tools/ActiveCamera.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Scanner);

namespace {

bool Jammed() {
    // Without a current level the scanner counts as not jammed.
    const LevelControl* level = GameControl::CurrentLevel();
    return level && level->ScannerJammed();
}

int CollectableMask() {
    const PlayerInput* input = GameControl::playerInput.Get();
    return input ? input->collectableLayer : 1 << Collectable::kCollectableLayer;
}

}  // namespace

void Scanner::Start() {
    ClearScreen(0.0f);
}

void Scanner::OnEnable() {
    // The lambda holds this, so the subscription has to end in OnDisable. It calls the virtual
    // method, so a derived scanner's override runs first.
    control_ = PlayerInput::OnScannerControl.Subscribe(
        [this](bool scannerOn, engine::Vector3 worldPos) { OnScannerControl(scannerOn, worldPos); });
}

void Scanner::OnDisable() {
    control_.Reset();
}

void Scanner::OnScannerControl(bool scannerOn, engine::Vector3 worldPos) {
    engine::Transform& t = transform();
    if (scannerOn != screenOn) {
        // Set before the routines start, because both take their direction or their right to run
        // from it.
        screenOn = scannerOn;
        ScannerSFX(scannerOn);
        if (scannerOn) {
            StartRoutine(CheckForCollectables());
            startPos = t.localPosition();
            lagTimer = 0.0f;
        }
        // A fade already under way sees the new screenOn by itself and needs no second routine.
        if (!screenChanging) StartRoutine(ScreenOnOff());
    }

    const engine::Vector3 world = worldPos + handleOffset;
    const engine::Transform* parent = t.parent();
    // The target is kept in the parent's space, so the glide from startPos goes along with a
    // moving parent.
    targetPos = parent ? parent->InverseTransformPoint(world) : world;
    if (lagTimer < lagTotal) {
        // Each call adds a whole frame's time, so the lag keeps real time only when calls come
        // once a frame. With lagTotal 0.2, a timer at 0.05 puts the scanner a quarter of the way.
        lagTimer += engine::Time::deltaTime();
        t.SetLocalPosition(engine::Lerp(startPos, targetPos, lagTotal > 0.0f ? lagTimer / lagTotal : 1.0f));
    } else {
        t.SetLocalPosition(targetPos);
    }

    // Done after the move, since the facing runs from the camera through the new position. Without
    // a camera the old rotation stays.
    if (const engine::Transform* cam = ActiveCameraTransform())
        t.SetRotation(
            engine::LookRotation(t.position() - cam->position(), engine::Vector3(0.0f, 1.0f, 0.0f)));
}

// Only the screen is driven: no collectable search starts and the scanner is not moved.
void Scanner::DemoScreen(bool on) {
    screenOn = on;
    if (!screenChanging) StartRoutine(ScreenOnOff());
}

// Frame by frame: the direction (screenOn) is read anew each frame, so turning the other way
// mid-fade runs it back from where it stands. The loop sound changes only at a full end (or at
// once when jammed).
engine::Routine Scanner::ScreenOnOff() {
    screenChanging = true;
    if (!demoMode && Jammed()) {
        for (const auto& go : jammedGOs)
            if (engine::GameObject* g = go.Get()) g->SetActive(screenOn);
        ScannerLoopSFX(screenOn);
        screenChanging = false;
        co_return;
    }
    co_await FadeAndSettle();
}

engine::Routine Scanner::FadeAndSettle() {
    screenChanging = true;
    // Starts at the end being left. The limits are tested strictly, so neither 0 nor the full time
    // ends the fade on the first pass. With a total of 0.5 and frames of 0.25, turning on writes
    // 0.5, 1 and 1.5, and the next pass settles on exactly 1.
    float fadeTime = screenOn ? 0.0f : screenChangeTotal;
    for (;;) {
        if (fadeTime < 0.0f || fadeTime > screenChangeTotal) {
            ClearScreen(screenOn ? 1.0f : 0.0f);
            ScannerLoopSFX(screenOn);
            screenChanging = false;
            co_return;
        }
        const float dt = engine::Time::deltaTime();
        fadeTime += screenOn ? dt : -dt;
        ClearScreen(screenChangeTotal > 0.0f ? fadeTime / screenChangeTotal : (screenOn ? 1.0f : 0.0f));
        co_await engine::NextFrame();
    }
}

bool Scanner::ScannerJammed() {
    return Jammed();
}

namespace {

// The material at the renderer's screen number; null (the screen left alone) for a number past
// its materials or a renderer without one, which are template faults.
engine::Material* ScreenMaterial(engine::Renderer* r, const std::vector<int>& numbers, size_t i) {
    if (!r || i >= numbers.size()) return nullptr;
    const auto& mats = r->materials();
    const int n = numbers[i];
    if (n < 0 || static_cast<size_t>(n) >= mats.size()) return nullptr;
    return mats[static_cast<size_t>(n)].Get();
}

}  // namespace

// Entry i of a renderer list pairs with entry i of its number list; skinned picks which pair of
// lists is painted.
void Scanner::SetScreenColour(const engine::Color& colour, bool skinned) {
    if (skinned) {
        for (size_t i = 0; i < screenSkinMeshRend.size(); ++i)
            if (engine::Material* m = ScreenMaterial(screenSkinMeshRend[i].Get(), screenSkinMeshRendMatNo, i))
                m->SetColor(colour);
    } else {
        for (size_t i = 0; i < screenMeshRend.size(); ++i)
            if (engine::Material* m = ScreenMaterial(screenMeshRend[i].Get(), screenMeshRendMatNo, i))
                m->SetColor(colour);
    }
}

void Scanner::BlendScreenColour(const engine::Color& off, const engine::Color& on, float lerp, bool skinned) {
    SetScreenColour(engine::Lerp(off, on, lerp), skinned);
}

// Start and the fade set the screen through this one virtual method, so a derived scanner can
// change the look by overriding it alone.
void Scanner::ClearScreen(float lerp) {
    auto write = [lerp](engine::Renderer* r, const std::vector<int>& numbers, size_t i) {
        if (engine::Material* m = ScreenMaterial(r, numbers, i))
            m->SetFloat(Constants::screenOnFloatID, lerp);
    };
    for (size_t i = 0; i < screenMeshRend.size(); ++i) write(screenMeshRend[i].Get(), screenMeshRendMatNo, i);
    for (size_t i = 0; i < screenSkinMeshRend.size(); ++i)
        write(screenSkinMeshRend[i].Get(), screenSkinMeshRendMatNo, i);
}

void Scanner::ScannerLoopSFX(bool play) {
    AudioManager* audio = AudioManager::inst.Get();
    if (!audio) return;
    if (play)
        AudioManager::PlayLoop(&audio->scanLoopSFX);
    else
        AudioManager::StopLoop(&audio->scanLoopSFX);
}

void Scanner::ScannerSFX(bool scannerOut) {
    AudioManager* audio = AudioManager::inst.Get();
    if (!audio) return;
    AudioManager::PlaySingleSound(scannerOut ? &audio->scannerOutSFX : &audio->scannerAwaySFX);
}

void Scanner::SetFills(float fill) {
    for (const auto& image : collectionImage)
        if (engine::Image* i = image.Get()) i->fillAmount = fill;
}

Collectable* Scanner::FindCollectable() const {
    const engine::Transform* cam = ActiveCameraTransform();
    if (!cam) return nullptr;
    const engine::Transform& t = transform();
    const engine::Vector3 position = t.position();
    const engine::Quaternion rotation = t.rotation();
    const int mask = CollectableMask();
    // A probe needs both an offset and a radius, so surplus entries in the longer list are
    // ignored.
    const size_t count = std::min(rayCastStartOffset.size(), rayCastRadius.size());
    for (size_t i = 0; i < count; ++i) {
        const engine::Vector3 origin = position + rotation * rayCastStartOffset[i];
        // Casting away from the camera finds what lies behind the scanner as the player sees it.
        // With the camera at the origin and a probe at (0, 0, 2), the direction is (0, 0, 1).
        const engine::Vector3 along = origin - cam->position();
        const float distance = glm::length(along);
        if (distance < 0.00001f) continue;  // no direction to cast in
        engine::RaycastHit hit;
        if (!engine::Physics::SphereCast(origin, rayCastRadius[i], along / distance, hit, kSearchReach, mask))
            continue;
        engine::GameObject* go = hit.gameObject();
        // The mask may come from the player input and admit other layers, so the layer is checked
        // again; a hit on another layer moves on to the next probe.
        if (!go || go->layer() != Collectable::kCollectableLayer) continue;
        const LevelControl* level = GameControl::CurrentLevel();
        // The first hit on the collectable layer settles the search, even when the level's list
        // has no entry for it.
        return level ? level->GetCollectableFromList(go) : nullptr;
    }
    return nullptr;
}

// Frame by frame, from the frame the screen turns on: one search a frame; the first frame that
// finds the screen off or the section jammed empties the fills and ends the search.
engine::Routine Scanner::CheckForCollectables() {
    while (screenOn && !Jammed()) {
        const float dt = engine::Time::deltaTime();
        Collectable* found = FindCollectable();
        if (!found) {
            // Progress drains instead of vanishing, and currentlyBeingCollected is kept, so
            // finding the same item again carries on from what is left. At a reset speed of 2, a
            // frame of 0.1 seconds takes off 0.2.
            currentCollectedTime = engine::MoveTowards(currentCollectedTime, 0.0f, collectionResetSpeed * dt);
        } else if (found != currentlyBeingCollected.Get()) {
            currentlyBeingCollected = found;
            // Copied so the fill can still be worked out while draining, when no item is found.
            lastCollectableTotalTime = found->collectionTime;
            currentCollectedTime = dt;
        } else {
            currentCollectedTime += dt;
            if (currentCollectedTime > found->collectionTime) {
                found->Collected();
                // Back to zero, so an item still found next frame has to be held for its full time
                // before Collected is called again.
                currentCollectedTime = 0.0f;
            }
        }
        // The curve gets the share of the time done: 0.5 of 2 seconds is read at 0.25. A total of
        // zero, as for an item with no collection time, shows empty instead of dividing.
        SetFills(lastCollectableTotalTime > 0.0f
                     ? collectionImageCurve.Evaluate(currentCollectedTime / lastCollectableTotalTime)
                     : 0.0f);
        co_await engine::NextFrame();
    }
    // Only the images are emptied; currentCollectedTime keeps its value for the next search to
    // drain or continue.
    SetFills(0.0f);
}

// The derived scanners call this first and then add their own fields.
void Scanner::VisitFields(engine::FieldVisitor& v) {
    v.Field("demoMode", demoMode);
    v.Field("rayCastStartOffset", rayCastStartOffset);
    v.Field("rayCastRadius", rayCastRadius);
    v.Field("scannerBody", scannerBody);
    v.Field("handleOffset", handleOffset);
    VisitPoseFields(v);
    v.Field("useDistFromCam", useDistFromCam);
    v.Field("targetPos", targetPos);
    v.Field("lagTotal", lagTotal);
    v.Field("lagTimer", lagTimer);
    v.Field("startPos", startPos);
    v.Field("screenOn", screenOn);
    v.Field("screenChanging", screenChanging);
    v.Field("screenChangeTotal", screenChangeTotal);
    v.Field("screenMeshRendMatNo", screenMeshRendMatNo);
    v.Field("screenMeshRend", screenMeshRend);
    v.Field("screenSkinMeshRendMatNo", screenSkinMeshRendMatNo);
    v.Field("screenSkinMeshRend", screenSkinMeshRend);
    v.Field("jammedGOs", jammedGOs);
    v.Field("currentlyBeingCollected", currentlyBeingCollected);
    v.Field("lastCollectableTotalTime", lastCollectableTotalTime);
    v.Field("currentCollectedTime", currentCollectedTime);
    v.Field("collectionImage", collectionImage);
    v.Field("collectionImageCurve", collectionImageCurve);
    v.Field("collectionResetSpeed", collectionResetSpeed);
}

}  // namespace game
