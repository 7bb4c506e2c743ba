#include "game/level/PlayerInput.h"

#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/MathUtil.h"
#include "engine/base/Screen.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/services/Haptics.h"
#include "engine/ui/UIEventSystem.h"
#include "game/flow/GameControl.h"
#include "game/level/CameraControl.h"
#include "game/level/LevelControl.h"
#include "game/level/PlayerCharacter.h"
#include "game/tools/Scanner.h"
#include "game/ui/MapControl.h"
#include "game/ui/UIControl.h"

namespace game {

ENGINE_REGISTER_COMPONENT(PlayerInput);

namespace {

constexpr float kToolChangeReach = 10.0f;
constexpr float kZapReach = 1000.0f;
constexpr float kMissReach = 30.0f;  // where a zap into empty space lands on an action level

std::string ActiveSceneName() {
    const engine::Scene* scene = engine::Runtime::Current().activeScene();
    return scene ? scene->name() : std::string();
}

MapControl* CurrentMap() {
    const LevelControl* level = GameControl::CurrentLevel();
    return level ? level->mapControl.Get() : nullptr;
}

engine::Camera* ActiveEngineCamera() {
    const GameControl* gc = GameControl::inst.Get();
    const CameraControl* control = gc ? gc->activeCamera() : nullptr;
    return control ? control->cam.Get() : nullptr;
}

}  // namespace

void PlayerInput::Start() {
    dpiValue_ = 160.0f;
    scaledMaxDistance_ = maxDistance * dpiValue_;
    scaledMinDistance_ = minDistance * dpiValue_;
}

// One touch, frame by frame (the input snapshot is taken before any Update):
//   down frame     InputStart (held from now on, unless it hit the tool-change area)
//   held frames    InputHold
//   up frame       InputEnd only; a down in that same frame waits for the next one
// A mode below Scanning drops a held touch without InputEnd.
void PlayerInput::Update() {
    const GameMode mode = GameControl::CurrentMode();
    if (mode == GameMode::Finished || mode == GameMode::StopControls || !GameControl::CurrentLevel()) {
        inputHeld_ = false;  // a touch down when play stops is dropped: no zap
        return;
    }
    if (inputHeld_) {
        if (engine::Input::PrimaryUp() || !engine::Input::PrimaryHeld())
            InputEnd();
        else
            InputHold();
    } else if (mode == GameMode::ChoosingLevel) {
        SettleMap();
    }
    // A touch that went down on the interface belongs to it.
    if (engine::Input::PrimaryDown() && !engine::UIEventSystem::touchOnInterface()) InputStart();
}

engine::Camera* PlayerInput::PlayCamera() const {
    if (engine::Camera* cam = ActiveEngineCamera()) return cam;
    if (engine::Camera* cam = engine::Camera::main()) {
        engine::Log::Warning("active Cam not found, using camera.main");
        return cam;
    }
    engine::Log::Error("no cameras found");
    return nullptr;
}

void PlayerInput::InputStart() {
    const engine::Camera* cam = PlayCamera();
    if (!cam) return;
    LevelControl* level = GameControl::CurrentLevel();
    const engine::Vector2 touch = engine::Input::PrimaryPosition();

    const engine::Ray ray = cam->ScreenPointToRay(touch);
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(ray.origin, ray.direction, hit, kToolChangeReach, toolChangeLayer,
                                 engine::QueryTriggerInteraction::Collide)) {
        engine::Haptics::MediumImpact();
        StartRoutine(level->SwapTool());
        return;
    }

    inputHeld_ = true;
    switch (GameControl::CurrentMode()) {
        case GameMode::Scanning:
            if (level->levelScanner)
                SetScanner(touch);
            else
                engine::Log::Warning("GameControl.CurrentLevel.levelScanner is null on {0}",
                                     ActiveSceneName());
            break;
        case GameMode::Shooting:
            tapTimer_ = engine::Time::time();
            swiped_ = false;
            startPos_ = touch;
            break;
        case GameMode::ChoosingLevel:
            startPos_ = touch;
            break;
        default:
            break;
    }
}

void PlayerInput::InputHold() {
    LevelControl* level = GameControl::CurrentLevel();
    const engine::Vector2 touch = engine::Input::PrimaryPosition();
    switch (GameControl::CurrentMode()) {
        case GameMode::Scanning:
            SetScanner(touch);
            if (PlayerCharacter* player = level->levelPlayer.Get())
                player->RotateViewEdge(touch.x / static_cast<float>(engine::Screen::width()),
                                       edgePanThreshold);
            break;
        case GameMode::Shooting: {
            // The virtual stick: no turning inside the minimum radius, full speed at the
            // maximum, and the origin follows the finger beyond it.
            const engine::Vector2 v = touch - startPos_;
            float a = std::sqrt(v.x * v.x + v.y * v.y);
            const engine::Vector2 dir = a > 0.00001f ? v / a : engine::Vector2(0.0f);
            if (a <= scaledMinDistance_) {
                if (engine::Time::time() > tapTimer_ + swipeTime) swiped_ = true;  // a long press
                break;
            }
            swiped_ = true;
            if (a > scaledMaxDistance_) {
                startPos_ = touch - dir * scaledMaxDistance_;
                a = scaledMaxDistance_;
            }
            // A stick with no span between its radii (refused by validate) turns at full speed.
            const float span = scaledMaxDistance_ - scaledMinDistance_;
            const float amount = span > 0.0f ? (a - scaledMinDistance_) / span : 1.0f;
            if (PlayerCharacter* player = level->levelPlayer.Get()) player->RotateViewPan(dir.x * amount);
            break;
        }
        case GameMode::ChoosingLevel:
            SpinMap(touch);
            break;
        default:
            break;
    }
}

void PlayerInput::InputEnd() {
    inputHeld_ = false;
    const GameMode mode = GameControl::CurrentMode();
    if (mode == GameMode::Shooting && !swiped_) Zap();
    if (mode == GameMode::ChoosingLevel) {
        // The zone under the wheel's rest becomes the target; halves go to the even zone.
        MapControl* map = CurrentMap();
        UIControl* ui = UIControl::inst.Get();
        if (map && ui) ui->SetTargetLevel(engine::RoundToInt(map->wheelOfTimeProgress));
    }
}

// A released wheel eases towards the target zone at spinRoundingSpeed zones a second.
void PlayerInput::SettleMap() {
    MapControl* map = CurrentMap();
    const UIControl* ui = UIControl::inst.Get();
    if (!map || !ui) return;
    const float target = static_cast<float>(ui->TargetLevel());
    map->LevelSelect(
        engine::MoveTowards(map->wheelOfTimeProgress, target, spinRoundingSpeed * engine::Time::deltaTime()));
}

// Dragging down by a pixel turns the wheel on by spinSpeedFactor zones; the target follows the
// zone nearest the wheel while it turns.
void PlayerInput::SpinMap(engine::Vector2 touch) {
    MapControl* map = CurrentMap();
    const float dy = startPos_.y - touch.y;
    startPos_.y = touch.y;
    if (!map) return;
    const float p = map->wheelOfTimeProgress + spinSpeedFactor * dy;
    map->wheelOfTimeProgress = p;
    map->LevelSelect(p);
    if (UIControl* ui = UIControl::inst.Get()) ui->SetTargetLevel(engine::RoundToInt(p));
}

void PlayerInput::SetScanner(engine::Vector2 inputVector) {
    const engine::Camera* cam = ActiveEngineCamera();
    if (!cam) {
        engine::Log::Warning("GameControl.CurrentLevel.activeCam is null on {0}", ActiveSceneName());
        return;
    }
    const LevelControl* level = GameControl::CurrentLevel();
    const Scanner* scanner = level ? level->levelScanner.Get() : nullptr;
    if (!scanner) return;  // InputStart has said so
    const engine::Vector3 world =
        cam->ScreenToWorldPoint(engine::Vector3(inputVector.x, inputVector.y, scanner->useDistFromCam));
    OnScannerControl.Invoke(true, world);
}

void PlayerInput::Zap() {
    const engine::Camera* cam = PlayCamera();
    LevelControl* level = GameControl::CurrentLevel();
    if (!cam || !level) return;
    const engine::Vector2 touch = engine::Input::PrimaryPosition();
    const engine::Ray ray = cam->ScreenPointToRay(touch);

    engine::RaycastHit hit;
    engine::Vector3 missPoint;
    if (engine::Physics::Raycast(ray.origin, ray.direction, hit, kZapReach, zapLayer,
                                 engine::QueryTriggerInteraction::Collide)) {
        engine::GameObject* target = hit.gameObject();
        if (target && target->layer() != Constants::layerZapBlocker) {
            level->StartRoutine(level->GunHitCR(target, hit.point));
            return;
        }
        missPoint = hit.point;
    } else {
        missPoint = ray.GetPoint(kMissReach);
    }
    // Blockers and empty space are misses only where the gun is always out.
    if (!level->isActionLevel) return;
    level->GunMiss(missPoint);
    if (UIControl* ui = UIControl::inst.Get()) ui->MissRiser(touch);
}

void PlayerInput::VisitFields(engine::FieldVisitor& v) {
    v.Field("edgePanThreshold", edgePanThreshold);
    v.Field("maxDistance", maxDistance);
    v.Field("minDistance", minDistance);
    v.Field("maxSpeed", maxSpeed);
    v.Field("swipeTime", swipeTime);
    v.Field("zapLayer", zapLayer);
    v.Field("toolChangeLayer", toolChangeLayer);
    v.Field("collectableLayer", collectableLayer);
    v.Field("spinSpeedFactor", spinSpeedFactor);
    v.Field("spinRoundingSpeed", spinRoundingSpeed);
}

}  // namespace game
