#pragma once
// The level's hidden power crystal, seen only through the scanner. A crystal collected in an
// earlier play shows as a ghost and is not counted again; collecting spins it out in view.
#include <glm/vec3.hpp>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "game/characters/Collectable.h"

namespace game {

class CollectablePowerCrystal : public Collectable {
    ENGINE_COMPONENT(CollectablePowerCrystal)
  public:
    bool collected = false;  // this level's crystal was collected in an earlier play
    engine::Ref<engine::Light> crystalLight;
    engine::Ref<engine::GameObject> meshGO;           // shown while not collected yet
    engine::Ref<engine::GameObject> collectedMeshGO;  // the ghost of one collected before
    glm::vec3 rotateVector{0.0f};                     // degrees per second about the mesh's own axes
    float collectionAnimTime = 1.0f;
    engine::AnimationCurve collectionScaleCurve;     // mesh scale and light intensity factor
    engine::AnimationCurve collectionRotationCurve;  // spin factor
    engine::Ref<engine::ParticleSystem> gemSparks;

    void Collected() override;

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    engine::Routine StartUpCR() override;
    void Update() override;

  private:
    engine::GameObject* ShownMesh() const { return (collected ? collectedMeshGO : meshGO).Get(); }
    engine::Routine CollectionAnimCR();
};

}  // namespace game
