#include "game/tools/ChangeTool.h"

#include <vector>

#include "engine/base/MathUtil.h"
#include "engine/content/Instantiate.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Destroy.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/flow/GameControl.h"
#include "game/flow/SkinManager.h"
#include "game/level/LevelControl.h"
#include "game/level/PlayerInput.h"
#include "game/tools/ActiveCamera.h"
#include "game/tools/Gun.h"
#include "game/tools/Scanner.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ChangeTool);

namespace {

struct Pose {
    engine::Vector3 position{0.0f};
    engine::Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Vector3 scale{1.0f};
};

// A tool in the hand, relative to its anchor (the parent's origin without one).
Pose Wielded(const engine::Transform* anchor, const ToolPoseOffsets& tool) {
    const engine::Vector3 p = anchor ? anchor->localPosition() : engine::Vector3(0.0f);
    const engine::Quaternion r =
        anchor ? anchor->localRotation() : engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
    const engine::Vector3 s = anchor ? anchor->localScale() : engine::Vector3(1.0f);
    return {p + r * tool.wieldPosOffset, r * engine::Euler(tool.wieldRotOffset), s * tool.wieldScaleOffset};
}

// A tool inside the button, at the button's full scale whatever its current one.
Pose Stowed(const engine::Transform& button, const engine::Vector3& fullScale, const ToolPoseOffsets& tool) {
    const engine::Quaternion r = button.localRotation();
    return {button.localPosition() + r * tool.stowPosOffset, r * engine::Euler(tool.stowRotOffset),
            fullScale * tool.stowScaleOffset};
}

Pose CurrentPose(const engine::Transform& t) {
    return {t.localPosition(), t.localRotation(), t.localScale()};
}

void Place(engine::Transform& t, const engine::Vector3& position, const engine::Quaternion& rotation,
           const engine::Vector3& scale) {
    t.SetLocalPosition(position);
    t.SetLocalRotation(rotation);
    t.SetLocalScale(scale);
}

void Blend(engine::Transform& t, const Pose& from, const engine::Vector3& position,
           const engine::Quaternion& rotation, const engine::Vector3& scale, float b) {
    Place(t, engine::Lerp(from.position, position, b), engine::Lerp(from.rotation, rotation, b),
          engine::Lerp(from.scale, scale, b));
}

// The copy of `prefab` that takes the place of `old` (under old's parent, or `fallbackParent`),
// and its component T.
template <typename T>
T* Respawn(T* old, engine::GameObject& prefab, engine::Transform* fallbackParent) {
    engine::Transform* parent = old ? old->transform().parent() : fallbackParent;
    if (old) engine::Destroy(&old->gameObject());
    engine::GameObject* copy = engine::Instantiate(prefab, parent);
    return copy ? copy->GetComponent<T>() : nullptr;
}

}  // namespace

void ChangeTool::OnEnable() {
    // Switched on with its scene, before its level runs: the button waits switched off, so the
    // game controller switches it on with the level's first ride and the set-up below runs then,
    // whether the button was authored active or not.
    LevelControl* level = GameControl::CurrentLevel();
    if (!level || level->changeTool.Get() != this) {
        gameObject().SetActive(false);
        return;
    }
    engine::Transform& button = transform();
    if (const engine::Transform* cam = ActiveCameraTransform()) {
        const engine::Vector3 here = button.position();
        button.LookAt(here + (here - cam->position()));
    }
    if (GameControl::skinManager) SpawnSkins();

    Gun* gun = level->levelGun.Get();
    Scanner* scanner = level->levelScanner.Get();
    const engine::Vector3 zero(0.0f);
    if (level->isActionLevel) {
        if (scanner) scanner->gameObject().SetActive(false);
        if (gun) {
            const Pose p = Wielded(wieldGunTransform.Get(), *gun);
            gunTargetPos = p.position;
            gunTargetRot = p.rotation;
            gunTargetScale = p.scale;
            Place(gun->transform(), gunTargetPos, gunTargetRot, zero);
        }
        if (scanner) {
            // Its position target stays as it was: it never comes out here.
            const Pose p = Wielded(wieldScannerTransform.Get(), *scanner);
            scannerTargetRot = p.rotation;
            scannerTargetScale = p.scale;
            Place(scanner->transform(), scannerTargetPos, scannerTargetRot, zero);
        }
        button.SetLocalScale(zero);
        // Shrunk to a point, its collider could still take a tap aimed straight at it: off too.
        std::vector<engine::Collider*> colliders;
        gameObject().GetComponentsInChildren(colliders, true);
        for (engine::Collider* c : colliders) c->SetEnabled(false);
        StartRoutine(SwapTools(false));
        return;
    }
    if (scanner) {
        scanner->gameObject().SetActive(true);
        const Pose p = Wielded(wieldScannerTransform.Get(), *scanner);
        scannerTargetPos = p.position;
        scannerTargetRot = p.rotation;
        scannerTargetScale = p.scale;
        Place(scanner->transform(), scannerTargetPos, scannerTargetRot, zero);
    }
    if (gun) {
        const Pose p = Stowed(button, toolChangeScale, *gun);
        gunTargetPos = p.position;
        gunTargetRot = p.rotation;
        gunTargetScale = p.scale;
        Place(gun->transform(), gunTargetPos, gunTargetRot, zero);
    }
    StartRoutine(SwapTools(true));
    StartRoutine(LerpInToolChange());
}

void ChangeTool::SpawnSkins() {
    SkinManager* skins = GameControl::skinManager.Get();
    LevelControl* level = GameControl::CurrentLevel();
    if (!skins || !level) return;
    engine::Transform* shared = transform().parent();
    if (const Skin* skin = skins->GetCurrentSkin(SkinType::Gun); skin && skin->skinPrefab)
        level->levelGun = Respawn(level->levelGun.Get(), *skin->skinPrefab, shared);
    if (const Skin* skin = skins->GetCurrentSkin(SkinType::Scanner); skin && skin->skinPrefab)
        level->levelScanner = Respawn(level->levelScanner.Get(), *skin->skinPrefab, shared);
}

// Frame by frame, from the call (F0):
//   F0: start poses noted, targets set; bringing the gun out turns the scanner's screen off now.
//   F0 .. the frame elapsed reaches swapTime: each frame adds its time and blends by the curve
//     (clamped, so an overshooting curve never passes the target).
//   The frame after: the gun's Wield, both tools exactly on target; the swap ends.
engine::Routine ChangeTool::SwapTools(bool scanOut) {
    const LevelControl* level = GameControl::CurrentLevel();
    const bool action = level && level->isActionLevel;
    const engine::Ref<Gun> gunRef = level ? level->levelGun : nullptr;
    const engine::Ref<Scanner> scannerRef = level ? level->levelScanner : nullptr;
    Pose gunStart, scannerStart;
    if (Gun* gun = gunRef.Get()) gunStart = CurrentPose(gun->transform());
    if (Scanner* scanner = scannerRef.Get()) scannerStart = CurrentPose(scanner->transform());

    if (!scanOut) PlayerInput::OnScannerControl.Invoke(false, engine::Vector3(0.0f));
    if (!action)
        if (const Scanner* scanner = scannerRef.Get()) {
            const Pose p = scanOut ? Wielded(wieldScannerTransform.Get(), *scanner)
                                   : Stowed(transform(), toolChangeScale, *scanner);
            scannerTargetPos = p.position;
            scannerTargetRot = p.rotation;
            scannerTargetScale = p.scale;
        }
    if (const Gun* gun = gunRef.Get()) {
        const Pose p =
            scanOut ? Stowed(transform(), toolChangeScale, *gun) : Wielded(wieldGunTransform.Get(), *gun);
        gunTargetPos = p.position;
        gunTargetRot = p.rotation;
        gunTargetScale = p.scale;
    }

    for (float elapsed = 0.0f; elapsed < swapTime;) {
        elapsed += engine::Time::deltaTime();
        const float b = engine::Clamp01(swapCurve.Evaluate(elapsed / swapTime));
        if (Scanner* scanner = scannerRef.Get())
            Blend(scanner->transform(), scannerStart, scannerTargetPos, scannerTargetRot, scannerTargetScale,
                  b);
        if (Gun* gun = gunRef.Get())
            Blend(gun->transform(), gunStart, gunTargetPos, gunTargetRot, gunTargetScale, b);
        co_await engine::NextFrame();
    }
    if (Gun* gun = gunRef.Get()) {
        gun->Wield(!scanOut);
        Place(gun->transform(), gunTargetPos, gunTargetRot, gunTargetScale);
    }
    if (Scanner* scanner = scannerRef.Get())
        Place(scanner->transform(), scannerTargetPos, scannerTargetRot, scannerTargetScale);
}

engine::Routine ChangeTool::LerpInToolChange() {
    for (float elapsed = 0.0f; elapsed < swapTime;) {
        elapsed += engine::Time::deltaTime();
        transform().SetLocalScale(engine::Lerp(engine::Vector3(0.0f), toolChangeScale, elapsed / swapTime));
        co_await engine::NextFrame();
    }
    transform().SetLocalScale(toolChangeScale);
}

void ChangeTool::HideAll(float delay) {
    StartRoutine(HideAllCR(delay));
}

// Frame by frame: `delay` seconds after the call (a delay of 0 is the next frame) the arrow goes,
// the scanner's screen turns off and the shrink starts; kHideTime later everything is at scale
// zero and the button is deactivated (the tools stay active, at scale zero).
engine::Routine ChangeTool::HideAllCR(float delay) {
    co_await engine::WaitSeconds(delay);
    const LevelControl* level = GameControl::CurrentLevel();
    const engine::Ref<Gun> gunRef = level ? level->levelGun : nullptr;
    const engine::Ref<Scanner> scannerRef = level ? level->levelScanner : nullptr;
    const engine::Vector3 buttonScale = transform().localScale();
    const engine::Vector3 gunScale = gunRef ? gunRef->transform().localScale() : engine::Vector3(0.0f);
    const engine::Vector3 scannerScale =
        scannerRef ? scannerRef->transform().localScale() : engine::Vector3(0.0f);
    ShowArrowPrompt(false);
    PlayerInput::OnScannerControl.Invoke(false, engine::Vector3(0.0f));

    const engine::Vector3 zero(0.0f);
    for (float elapsed = 0.0f; elapsed < kHideTime;) {
        elapsed += engine::Time::deltaTime();
        const float t = elapsed / kHideTime;
        transform().SetLocalScale(engine::Lerp(buttonScale, zero, t));
        if (Gun* gun = gunRef.Get()) gun->transform().SetLocalScale(engine::Lerp(gunScale, zero, t));
        if (Scanner* scanner = scannerRef.Get())
            scanner->transform().SetLocalScale(engine::Lerp(scannerScale, zero, t));
        co_await engine::NextFrame();
    }
    transform().SetLocalScale(zero);
    if (Gun* gun = gunRef.Get()) gun->transform().SetLocalScale(zero);
    if (Scanner* scanner = scannerRef.Get()) scanner->transform().SetLocalScale(zero);
    gameObject().SetActive(false);
}

void ChangeTool::ShowArrowPrompt(bool show) {
    if (engine::GameObject* arrow = bouncyArrowPrompt.Get()) arrow->SetActive(show);
}

void ChangeTool::VisitFields(engine::FieldVisitor& v) {
    v.Field("swapTime", swapTime);
    v.Field("swapCurve", swapCurve);
    v.Field("wieldGunTransform", wieldGunTransform);
    v.Field("wieldScannerTransform", wieldScannerTransform);
    v.Field("toolChangeScale", toolChangeScale);
    v.Field("scannerTargetPos", scannerTargetPos);
    v.Field("scannerTargetRot", scannerTargetRot);
    v.Field("scannerTargetScale", scannerTargetScale);
    v.Field("gunTargetPos", gunTargetPos);
    v.Field("gunTargetRot", gunTargetRot);
    v.Field("gunTargetScale", gunTargetScale);
    v.Field("bouncyArrowPrompt", bouncyArrowPrompt);
}

}  // namespace game
