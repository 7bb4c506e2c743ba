/*
 * Scrolls a set of pieces round a loop by moving each one forward every frame and wrapping it at
 * roadEndZ. Start records each piece's full scale before any movement, and ScrollCR derives the
 * current height from that record and the piece's place on the road. Trigger and reset work
 * through moveRoad, which the routine checks once a frame.
 */
#include "game/props/RoadZ.h"

#include "engine/base/Log.h"
#include "engine/base/MathUtil.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

ENGINE_REGISTER_COMPONENT(RoadZ);

void RoadZ::Start() {
    roadPiecesFullScale.clear();
    for (const auto& ref : roadPieces)
        roadPiecesFullScale.push_back(ref ? ref->transform().localScale() : engine::Vector3(1.0f));
    if (startsMoving) Trigger();
}

void RoadZ::Trigger() {
    if (roadEndZ <= 0.0f) {
        engine::Log::Error("{}: roadEndZ must be above 0", gameObject().name());
        return;
    }
    moveRoad = true;
    // A trigger soon after a reset finds the old routine still waiting for its next frame; setting
    // moveRoad again keeps that one going instead of adding a second, which would double the
    // speed.
    if (!moveRoadCRStarted) StartRoutine(ScrollCR());
}

engine::Routine RoadZ::ScrollCR() {
    moveRoadCRStarted = true;
    while (moveRoad) {
        frameMovement = roadSpeed * engine::Time::deltaTime();
        for (size_t i = 0; i < roadPieces.size(); ++i) {
            engine::GameObject* piece = roadPieces[i].Get();
            if (!piece) continue;
            engine::Transform& t = piece->transform();
            engine::Vector3 p = t.position();
            // Wrapping keeps the overshoot, so the spacing holds: on a road of 100, a piece at
            // 99.9 moved by 0.2 lands at 0.1.
            p.z = engine::Repeat(p.z + frameMovement, roadEndZ);
            t.SetPosition(p);
            inverseLerp = p.z / roadEndZ;
            const engine::Vector3 full =
                i < roadPiecesFullScale.size() ? roadPiecesFullScale[i] : engine::Vector3(1.0f);
            // Starting from the full scale each frame keeps the shrinking from building up. With
            // scaleFactor 0.05, a piece at 0.02 or at 0.98 of the road has 0.4 of its full height.
            engine::Vector3 s = full;
            if (scaleFactor > 0.0f && inverseLerp < scaleFactor)
                s.y = full.y * inverseLerp / scaleFactor;
            else if (scaleFactor > 0.0f && inverseLerp > 1.0f - scaleFactor)
                s.y = full.y * (1.0f - inverseLerp) / scaleFactor;
            t.SetLocalScale(s);
        }
        co_await engine::NextFrame();
    }
    moveRoadCRStarted = false;
}

void RoadZ::VisitFields(engine::FieldVisitor& v) {
    Triggerable::VisitFields(v);
    v.Field("roadPieces", roadPieces);
    v.Field("roadPiecesFullScale", roadPiecesFullScale);
    v.Field("roadSpeed", roadSpeed);
    v.Field("scaleFactor", scaleFactor);
    v.Field("roadEndZ", roadEndZ);
    v.Field("startsMoving", startsMoving);
    v.Field("frameMovement", frameMovement);
    v.Field("inverseLerp", inverseLerp);
    v.Field("moveRoad", moveRoad);
    v.Field("moveRoadCRStarted", moveRoadCRStarted);
}

}  // namespace game
