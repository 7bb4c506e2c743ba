#pragma once
// A person in a level.
// Partial: the kind, status, hit points, bodies and layers the level controller reads. Scripted
// actions, animation, reactions, registration and death come with the characters.
#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/characters/CharacterBody.h"
#include "game/common/CharacterStatus.h"
#include "game/common/Constants.h"
#include "game/common/InsideType.h"

namespace game {

class Character : public engine::Behaviour {
    ENGINE_COMPONENT(Character)
public:
    using Status = game::CharacterStatus;
    using InsideType = game::InsideType;

    int hitpoints = 1;
    InsideType setInsideType = InsideType::AlienKing;
    engine::Ref<CharacterBody> myOutside;
    engine::Ref<CharacterBody> myInside;
    bool isExposedAlien = false;
    Status currentStatus = Status::Default;
    bool isInvulnerable = false;

    InsideType insideType() const { return setInsideType; }
    Status GetCurrentStatus() const { return currentStatus; }
    void SetCurrentStatus(Status newStatus) { currentStatus = newStatus; }
    bool IsZappable() const {
        return (currentStatus == Status::Default || currentStatus == Status::Cowering) && !isInvulnerable;
    }

    // Every present mesh part of the inside (or outside) body goes on the layer.
    void SetMeshLayer(bool inside, int layerNo) {
        CharacterBody* body = (inside ? myInside : myOutside).Get();
        if (!body) return;
        for (const auto& mesh : body->meshGOs)
            if (engine::GameObject* m = mesh.Get()) m->SetLayer(layerNo);
    }

    void SetDefaultMeshLayers() {
        bool sameBody = myInside.Get() && myInside.Get() == myOutside.Get();
        if (myInside)
            SetMeshLayer(true, isExposedAlien ? Constants::layerOutside
                               : sameBody     ? Constants::layerShow
                                              : Constants::layerInside);
        if (myOutside) SetMeshLayer(false, sameBody ? Constants::layerShow : Constants::layerOutside);
    }

    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("hitpoints", hitpoints);
        v.Field("setInsideType", setInsideType);
        v.Field("myOutside", myOutside);
        v.Field("myInside", myInside);
        v.Field("isExposedAlien", isExposedAlien);
        v.Field("currentStatus", currentStatus);
        v.Field("isInvulnerable", isInvulnerable);
    }
};

}  // namespace game
