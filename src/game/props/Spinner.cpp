/*
 * Rotates the object each frame by the spin in force, scaled by the frame time. Enabling it either
 * sets that spin at once or, for a scanner follower, subscribes to the event that switches it
 * between rotationVector and zero.
 */
#include "game/props/Spinner.h"

#include "engine/base/Random.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/flow/GameControl.h"
#include "game/level/LevelControl.h"
#include "game/level/PlayerInput.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Spinner);

void Spinner::OnEnable() {
    if (!scanner) {
        currentRotationVector = rotationVector;
        return;
    }
    control_ = PlayerInput::OnScannerControl.Subscribe([this](bool on, engine::Vector3) {
        currentRotationVector = on ? rotationVector : engine::Vector3(0.0f);
    });
}

void Spinner::OnDisable() {
    // The handler captures this object, so the subscription is dropped whenever the component is
    // disabled.
    control_.Reset();
}

void Spinner::Update() {
    float factor = engine::Time::deltaTime();
    // The factor is drawn anew each frame: at 90 degrees per second the momentary rate lies
    // between -90 and 180.
    if (scanner)
        if (const LevelControl* level = GameControl::CurrentLevel(); level && level->ScannerJammed())
            factor *= engine::Random::Range(-1.0f, 2.0f);
    transform().Rotate(currentRotationVector * factor, engine::Space::Self);
}

void Spinner::VisitFields(engine::FieldVisitor& v) {
    v.Field("scanner", scanner);
    v.Field("rotationVector", rotationVector);
    v.Field("currentRotationVector", currentRotationVector);
}

}  // namespace game
