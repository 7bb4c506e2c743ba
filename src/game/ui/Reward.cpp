#include "game/ui/Reward.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/characters/Character.h"
#include "game/ui/DisplayReward.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Reward);

void Reward::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("scaleForRotating", scaleForRotating);
    v.Field("childRotationForRotating", childRotationForRotating);
    v.Field("rotationVector", rotationVector);
    v.Field("childGO", childGO);
    v.Field("targetDummy", targetDummy);
    v.Field("rotating", rotating);
    v.Field("victoryDisplay", victoryDisplay);
}

void Reward::Update() {
    if (rotating) transform().Rotate(rotationVector * engine::Time::deltaTime(), engine::Space::World);
}

void Reward::InitReward(bool victory) {
    victoryDisplay = victory;
}

void Reward::Preview(bool) {}

void Reward::SetDisplay(DisplayReward* display) {
    display_ = display;
}

DisplayReward* Reward::display() const {
    return display_.Get();
}

}  // namespace game
