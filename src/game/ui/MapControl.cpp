#include "game/ui/MapControl.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/MathUtil.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/flow/GameControl.h"
#include "game/flow/LevelManager.h"
#include "game/level/LevelControl.h"
#include "game/level/PlayerCharacter.h"
#include "game/ui/KingCounter.h"
#include "game/ui/MapTileControl.h"
#include "game/ui/TimeZone.h"
#include "game/ui/UIControl.h"

namespace game {

ENGINE_REGISTER_COMPONENT(MapControl);

namespace {

void SetScale(engine::GameObject* object, const engine::Vector3& scale) {
    if (object) object->transform().SetLocalScale(scale);
}

}  // namespace

TimeZone* MapControl::Zone(int index) const {
    if (index < 0 || index >= static_cast<int>(timeZones.size())) return nullptr;
    return timeZones[static_cast<size_t>(index)].Get();
}

engine::GameObject* MapControl::StandPos(int zone) const {
    const TimeZone* z = Zone(zone);
    const MapTileControl* tile = z ? z->mapTileControl.Get() : nullptr;
    return tile ? tile->standPos.Get() : nullptr;
}

void MapControl::CalculateHighlight() {
    if (highlightNoCalculated) return;
    if (const LevelManager* manager = GameControl::levelManager.Get())
        highlightNo = manager->currentLevelNo / LevelManager::levelsPerZone;
    else if (const LevelControl* level = GameControl::CurrentLevel())
        highlightNo = level->defaultZoneNo;
}

void MapControl::SetUpMap(bool endofZone) {
    CalculateHighlight();
    const int perZone = LevelManager::levelsPerZone;
    for (size_t i = 0; i < timeZones.size(); ++i) {
        const TimeZone* z = timeZones[i].Get();
        engine::Text* count = z ? z->gemCountText.Get() : nullptr;
        if (!count) continue;
        const int first = static_cast<int>(i) * perZone;
        count->text = fmt::format(
            "{0}/{1}", GameControl::CountCollectedPowerCrystals({first, first + perZone}), crystalsPerZone);
    }
    wheelOfTimeProgress = static_cast<float>(highlightNo);

    KingCounter* king = alienKingCounter.Get();
    if (endofZone) {
        if (king) king->gameObject().SetActive(true);
        UnlockUpTo(highlightNo);
        // The tiles stand where the last layout left them (a fresh map: all at the centre), so lay
        // the wheel out before the king takes his place on the current one.
        SetPositions();
        const engine::GameObject* stand = StandPos(highlightNo);
        if (king && stand)
            king->transform().SetPositionAndRotation(stand->transform().position(),
                                                     stand->transform().rotation());
        return;
    }
    if (king) king->gameObject().SetActive(false);
    UnlockUpTo(static_cast<int>(timeZones.size()));
    if (UIControl* ui = UIControl::inst.Get()) ui->SetTargetLevel(highlightNo);
    scalingUp = true;
    if (!scalingZoneScaler) StartRoutine(ScaleZoneScaler());
}

void MapControl::UnlockUpTo(int unlockUpTo) {
    const engine::GameObject* wheel = wheelOfTime.Get();
    const float centre = wheel ? wheel->transform().position().y : transform().position().y;
    for (size_t i = 0; i < timeZones.size(); ++i) {
        const TimeZone* z = timeZones[i].Get();
        if (MapTileControl* tile = z ? z->mapTileControl.Get() : nullptr)
            tile->SetTileAlreadyLiberated(static_cast<int>(i) < unlockUpTo, centre + wheelTop,
                                          centre + wheelBot);
    }
}

void MapControl::LevelSelect(float levelProgress) {
    const float last = static_cast<float>(std::max(static_cast<int>(timeZones.size()) - 1, 0));
    wheelOfTimeProgress = engine::Clamp(levelProgress, 0.0f, last);
    SetPositions();
}

void MapControl::SetPositions() {
    const float p = wheelOfTimeProgress;
    engine::GameObject* wheel = wheelOfTime.Get();
    if (wheel) {
        wheel->transform().SetLocalRotation(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
        wheel->transform().Rotate(engine::Vector3(-zoneAngle * p, 0.0f, 0.0f));
    }
    // The zones face the player; a map shown without one faces along its own forward.
    const LevelControl* level = GameControl::CurrentLevel();
    const PlayerCharacter* player = level ? level->levelPlayer.Get() : nullptr;
    const engine::Vector3 facing = player ? player->transform().forward() : transform().forward();

    for (size_t i = 0; i < timeZones.size(); ++i) {
        TimeZone* z = timeZones[i].Get();
        if (!z) continue;
        engine::GameObject& zone = z->gameObject();
        const float d = std::fabs(p - static_cast<float>(i));
        if (d > 2.0f) {
            zone.SetActive(false);
            continue;
        }
        zone.SetActive(true);
        const float shown = 1.0f - std::min(d, 1.0f);
        SetScale(z->title.Get(), titleScale * shown);
        SetScale(z->gemSpriteImage.Get(), gemSpriteScale * shown);
        if (engine::Text* count = z->gemCountText.Get())
            SetScale(&count->gameObject(), gemCountScale * shown);
        zone.transform().SetLocalScale(engine::Vector3(d <= 1.0f ? 1.0f : 1.0f - engine::Clamp01(d - 1.0f)));
        if (!wheel) continue;
        const engine::Transform& w = wheel->transform();
        zone.transform().SetPosition(w.position() + facing * (-wheelRadius * w.localScale().z));
        zone.transform().SetLocalRotation(engine::Euler(zoneTilt, 0.0f, 0.0f));
        zone.transform().RotateAround(w.position(), w.right(),
                                      zoneAngle * (static_cast<float>(i) - p) + frontTilt);
    }
}

void MapControl::HideMap() {
    scalingUp = false;
    if (!scalingZoneScaler) StartRoutine(ScaleZoneScaler());
}

// Frame by frame, from the frame it starts (S0), timer from 0:
//   S0 and every later frame while 0 <= timer <= 0.5: the timer moves by the frame time (forwards
//     when growing, backwards when collapsing), the scale follows it at twice its pace, the king
//     stays on the current zone's stand.
//   The frame after it leaves that range: grown in full and laid out, or switched off. A
//     collapse leaves the range at S0, so it is gone at S0 + 1 frame.
engine::Routine MapControl::ScaleZoneScaler() {
    scalingZoneScaler = true;
    if (engine::GameObject* scaler = zoneScaler.Get()) scaler->SetActive(true);
    timer_ = 0.0f;
    while (timer_ >= 0.0f && timer_ <= scaleTime) {
        const float dt = engine::Time::deltaTime();
        timer_ += scalingUp ? dt : -dt;
        SetScale(zoneScaler.Get(), engine::Vector3(engine::Clamp01(2.0f * timer_)));
        KingCounter* king = alienKingCounter.Get();
        if (const engine::GameObject* stand = StandPos(highlightNo); king && stand)
            king->transform().SetPosition(stand->transform().position());
        co_await engine::NextFrame();
    }
    if (scalingUp) {
        SetScale(zoneScaler.Get(), engine::Vector3(1.0f));
        SetPositions();
    } else if (engine::GameObject* scaler = zoneScaler.Get()) {
        scaler->SetActive(false);
    }
    scalingZoneScaler = false;
}

int MapControl::RescuedAtStart() const {
    int rescued = 0;
    for (int i = 0; i < highlightNo; ++i) {
        const TimeZone* z = Zone(i);
        if (!z) break;
        rescued += z->rescuedThisLevel;
    }
    return rescued;
}

bool MapControl::isLastLevel() const {
    return highlightNo >= static_cast<int>(timeZones.size()) - 1;
}

std::string MapControl::CurrentTileName() {
    CalculateHighlight();
    const TimeZone* z = Zone(highlightNo);
    return z ? z->tileName : std::string();
}

void MapControl::EndofZoneMap() {
    StartRoutine(RunMapPresentation());
}

engine::Vector3 MapControl::TravelCurves(float p) const {
    return {timeTravelCurveX.Evaluate(p), timeTravelCurveY.Evaluate(p),
            engine::Clamp01(timeTravelCurveZ.Evaluate(p))};
}

// Frame by frame, from the frame it starts (P0):
//   P0: the zone scaler grows in (0.5 s) unless it is already changing; then the current tile's
//     liberation starts.
//   +2 s: the king starts spinning. On the last zone it is destroyed instead, and that is all.
//   Then travelTime of flight up to timeTravelPos, landing exactly on it; spinTime of the wheel
//     turning one zone on; travelTime of flight down to the next zone's stand, landing exactly.
//   Then it turns at 360 degrees a second until it faces as the stand does, and rants.
engine::Routine MapControl::RunMapPresentation() {
    scalingUp = true;
    timer_ = 0.0f;
    if (!scalingZoneScaler) co_await ScaleZoneScaler();
    SetScale(zoneScaler.Get(), engine::Vector3(1.0f));
    if (const TimeZone* z = Zone(highlightNo))
        if (MapTileControl* tile = z->mapTileControl.Get()) tile->Liberate();
    co_await engine::WaitSeconds(liberateWait);

    KingCounter* king = alienKingCounter.Get();
    if (!king) co_return;
    king->SetMoving(true);
    const engine::Vector3 start = king->transform().position();
    if (isLastLevel()) {
        king->KillTheKing();
        co_return;
    }
    const engine::GameObject* top = timeTravelPos.Get();
    const engine::Vector3 topPos = top ? top->transform().position() : start;

    for (float t = 0.0f; t < travelTime;) {
        t += engine::Time::deltaTime();
        if ((king = alienKingCounter.Get()))
            king->transform().SetPosition(start + (topPos - start) * TravelCurves(t / travelTime));
        co_await engine::NextFrame();
    }
    if ((king = alienKingCounter.Get())) king->transform().SetPosition(topPos);

    for (float t = 0.0f; t < spinTime;) {
        t += engine::Time::deltaTime();
        wheelOfTimeProgress =
            static_cast<float>(highlightNo) + engine::Clamp01(wheelSpinCurve.Evaluate(t / spinTime));
        SetPositions();
        co_await engine::NextFrame();
    }

    const engine::GameObject* next = StandPos(highlightNo + 1);
    const engine::Vector3 landing = next ? next->transform().position() : topPos;
    for (float t = travelTime; t > 0.0f;) {
        t -= engine::Time::deltaTime();
        if ((king = alienKingCounter.Get()))
            king->transform().SetPosition(landing + (topPos - landing) * TravelCurves(t / travelTime));
        co_await engine::NextFrame();
    }
    if (!(king = alienKingCounter.Get())) co_return;
    king->transform().SetPosition(landing);
    king->SetMoving(false);

    if ((next = StandPos(highlightNo + 1))) {
        const engine::Quaternion facing = next->transform().rotation();
        while ((king = alienKingCounter.Get()) &&
               !engine::SameRotation(king->transform().rotation(), facing)) {
            king->transform().SetRotation(engine::RotateTowards(king->transform().rotation(), facing,
                                                                360.0f * engine::Time::deltaTime()));
            co_await engine::NextFrame();
        }
    }
    if ((king = alienKingCounter.Get())) king->SetRanting(true);
}

void MapControl::VisitFields(engine::FieldVisitor& v) {
    v.Field("wheelOfTimeProgress", wheelOfTimeProgress);
    v.Field("myPrefab", myPrefab);
    v.Field("zoneScaler", zoneScaler);
    v.Field("highlightNo", highlightNo);
    v.Field("highlightNoCalculated", highlightNoCalculated);
    v.Field("timeZones", timeZones);
    v.Field("alienKingCounter", alienKingCounter);
    v.Field("timeTravelCurveX", timeTravelCurveX);
    v.Field("timeTravelCurveY", timeTravelCurveY);
    v.Field("timeTravelCurveZ", timeTravelCurveZ);
    v.Field("travelTime", travelTime);
    v.Field("timeTravelPos", timeTravelPos);
    v.Field("wheelOfTime", wheelOfTime);
    v.Field("wheelSpinCurve", wheelSpinCurve);
    v.Field("spinTime", spinTime);
    v.Field("wheelTop", wheelTop);
    v.Field("wheelBot", wheelBot);
    v.Field("titleScale", titleScale);
    v.Field("gemSpriteScale", gemSpriteScale);
    v.Field("gemCountScale", gemCountScale);
    v.Field("scalingZoneScaler", scalingZoneScaler);
    v.Field("scalingUp", scalingUp);
}

}  // namespace game
