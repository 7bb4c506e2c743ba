/*
 * Turns four wheels and moves two sets of rods from one shared angle, deg, which changes by speed
 * times the frame time. Start finds the parts by child name and records the rods' rest positions.
 * Update then spins the wheels and, if rods are in use, has MoveRods place both sides. Rod
 * positions are worked out from rest each time, not added up, so they do not drift.
 */
#include "game/props/locomotiveController.h"

#include <cmath>

#include "engine/base/MathUtil.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

ENGINE_REGISTER_COMPONENT(locomotiveController);

namespace {
constexpr float kCrank = 0.3f;  // crank radius
constexpr const char* kLeftRods[] = {"lodL1", "lodL2", "lodL3"};
constexpr const char* kRightRods[] = {"lodR1", "lodR2", "lodR3"};
// Order matters: Update turns the first two one way and the last two the other.
constexpr const char* kWheels[] = {"wheelL1", "wheelL2", "wheelR1", "wheelR2"};
}  // namespace

void locomotiveController::Start() {
    engine::Transform& t = transform();
    // A missing child gives null, and the code that moves the parts skips it.
    auto child = [&t](const char* name) -> engine::GameObject* {
        engine::Transform* c = t.Find(name);
        return c ? &c->gameObject() : nullptr;
    };
    // The first left rod stands for the whole set: without it no rod is looked up or moved,
    // whatever other rods exist.
    if (!t.Find("lodL1")) useLod = false;
    if (useLod)
        for (size_t i = 0; i < 3; ++i) {
            lods_left[i] = child(kLeftRods[i]);
            lods_right[i] = child(kRightRods[i]);
            if (engine::GameObject* rod = lods_left[i].Get()) ll[i] = rod->transform().localPosition();
            if (engine::GameObject* rod = lods_right[i].Get()) rr[i] = rod->transform().localPosition();
        }
    for (size_t i = 0; i < 4; ++i) wheels[i] = child(kWheels[i]);
}

void locomotiveController::MoveRods(const std::array<engine::Ref<engine::GameObject>, 3>& rods,
                                    const std::array<engine::Vector3, 3>& rest) const {
    const float rad = deg * engine::kDeg2Rad;
    const float c = std::cos(rad), s = std::sin(rad);
    if (engine::GameObject* rod = rods[0].Get()) {
        engine::Transform& t = rod->transform();
        // The circle's centre lies one radius above rest: deg 0 gives (+0.3, +0.3) from rest, 90
        // gives (0, +0.6) and -90 gives rest itself. The z value is left as it is.
        t.SetLocalPosition({rest[0].x + kCrank * c, rest[0].y + kCrank + kCrank * s, t.localPosition().z});
        // The tilt swings 9 degrees either side of 353, from 344 to 362, in step with the rod's
        // height.
        t.SetLocalRotation(engine::Euler(9.0f * s + 353.0f, 90.0f, 90.0f));
    }
    if (engine::GameObject* rod = rods[1].Get()) {
        engine::Transform& t = rod->transform();
        t.SetLocalPosition({rest[1].x + kCrank * c, rest[1].y + kCrank + kCrank * s, t.localPosition().z});
    }
    if (engine::GameObject* rod = rods[2].Get()) {
        engine::Transform& t = rod->transform();
        // The negated sine of deg - 90 equals the cosine of deg, so this rod keeps pace with the
        // others in x but stays at its rest height.
        t.SetLocalPosition({rest[2].x - kCrank * std::sin((deg - 90.0f) * engine::kDeg2Rad), rest[2].y,
                            t.localPosition().z});
    }
}

void locomotiveController::Update() {
    // At speed 90 and a frame of 0.02 seconds the step is 1.8 degrees; a negative speed runs
    // wheels and rods backwards.
    const float a = speed * engine::Time::deltaTime();
    deg -= a;
    for (size_t i = 0; i < 4; ++i)
        if (engine::GameObject* wheel = wheels[i].Get())
            wheel->transform().Rotate(engine::Vector3(0.0f, 0.0f, 1.0f), i < 2 ? -a : a);
    if (!useLod) return;
    MoveRods(lods_left, ll);
    MoveRods(lods_right, rr);
}

void locomotiveController::VisitFields(engine::FieldVisitor& v) {
    v.Field("speed", speed);
    v.Field("lods_right", lods_right);
    v.Field("lods_left", lods_left);
    v.Field("wheels", wheels);
    v.Field("rr", rr);
    v.Field("ll", ll);
    v.Field("deg", deg);
    v.Field("useLod", useLod);
}

}  // namespace game
