#pragma once
// A shootable device that jams the scanner until it is destroyed.
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "game/characters/ShootableObject.h"

namespace game {

class Jammer : public ShootableObject {
    ENGINE_COMPONENT(Jammer)
  public:
    engine::Ref<engine::ParticleSystem> jamParticles;
    bool isJamming = true;  // nothing clears it: it jams until destroyed

    // Takes a hit point itself; only the last one starts the shot and stops the jamming effect.
    float ShootObject() override;

    void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace game
