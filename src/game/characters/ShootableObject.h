#pragma once
// A target that is not a person, such as a machine: registers its colliders with its section,
// takes shots until its hit points run out, then fires its triggers and goes.
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/common/InteractPlayer.h"

namespace game {

class ZapAltAnimation;
class Zappable;

class ShootableObject : public engine::Behaviour {
    ENGINE_COMPONENT(ShootableObject)
  public:
    int mySection = 0;
    glm::vec3 shootOffset{0.0f, 2.0f, 0.0f};       // aim point, in the object's frame
    std::vector<engine::Ref<Zappable>> zappables;  // every entry must be set
    engine::Ref<ZapAltAnimation> zapAltAnim;
    std::vector<engine::Ref<engine::GameObject>> explosions;  // switched on when shot
    bool countsAsEnemy = false;
    int hp = 1;
    bool isInvulnerable = false;
    bool isDestroyed = false;
    bool isBeingShot = false;
    std::vector<InteractPlayer> interactOnBeingShot;  // fired when the last shot starts
    std::vector<InteractPlayer> interactOnDeath;      // fired when destroyed

    // Seconds the gun holds its beam before RemoveHP; 0 (and nothing starts) when it cannot be
    // shot now.
    virtual float ShootObject();
    // The beam has ended: one hit point less; at 0 or below the object is destroyed.
    void RemoveHP();

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void Start() override;
    engine::Routine ShootObjectCR();

  private:
    engine::Routine RegisterCR();
};

}  // namespace game
