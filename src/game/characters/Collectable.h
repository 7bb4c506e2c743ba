#pragma once
// Something the scanner collects by resting on it for `collectionTime` seconds. Its collider sits
// on its own object, which goes on the collectable layer and is registered with its section.
#include "engine/core/Behaviour.h"

namespace game {

class Collectable : public engine::Behaviour {
    ENGINE_COMPONENT(Collectable)
  public:
    // The layer the scanner's sphere casts look for.
    static constexpr int kCollectableLayer = 13;

    int mySection = 0;
    float collectionTime = 0.0f;  // seconds the scanner must rest on it

    // The scanner has rested long enough: off the level's list.
    virtual void Collected();

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void Start() override;
    // Waits for the level, then registers; subclasses that set themselves up first replace it.
    virtual engine::Routine StartUpCR();
    // Own object to the collectable layer; registered with the level under `mySection`.
    void RegisterWithLevel();
};

}  // namespace game
