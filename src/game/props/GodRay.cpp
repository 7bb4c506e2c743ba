/*
 * Turns its object a little each frame about its own axes, scaled by frame time: 45 degrees per
 * second over 0.02 s is 0.9 degrees.
 */
#include "game/props/GodRay.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

ENGINE_REGISTER_COMPONENT(GodRay);

void GodRay::Update() {
    transform().Rotate(rotation * engine::Time::deltaTime(), engine::Space::Self);
}

void GodRay::VisitFields(engine::FieldVisitor& v) {
    v.Field("rotation", rotation);
}

}  // namespace game
