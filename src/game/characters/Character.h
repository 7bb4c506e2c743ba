#pragma once
// A person in a level: a bystander, an alien (disguised or exposed), an infected person or the
// Alien King. Owns the person's outside and inside bodies, registers its zappable colliders with
// the level, keeps its status, drives its animators and faces, reacts when someone it watches is
// zapped, and runs its lists of scripted actions.
#include <array>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/base/OwnedEvent.h"
#include "engine/base/Subscription.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/AlienKing.h"
#include "game/common/CharacterAnim.h"
#include "game/common/CharacterStatus.h"
#include "game/common/Constants.h"
#include "game/common/FacialExpressions.h"
#include "game/common/InsideType.h"
#include "game/common/InteractPlayer.h"

namespace game {

class CharacterBody;
class ScriptedAction;

class Character : public engine::Behaviour {
    ENGINE_COMPONENT(Character)
  public:
    using Status = game::CharacterStatus;
    using Anim = game::CharacterAnim;
    using InsideType = game::InsideType;
    using FacialExpressions = game::FacialExpressions;
    // Raised with the zapped character, by that character only.
    using Zapped = engine::OwnedEvent<Character, Character*>;
    using ActionList = std::vector<engine::Ref<ScriptedAction>>;

    float animSpeedMultiplier = 1.0f;  // applied to every "Speed" written
    bool forceRunAnimation = false;    // written to "Force Run" when the attack starts
    int characterSection = 0;          // negative: not registered with the level
    bool alwaysInvulnerable = false;
    int hitpoints = 1;
    float knockBackSpeed = 1.0f;  // m/s of the knock-back after a non-fatal hit
    InsideType setInsideType = InsideType::AlienKing;
    bool escapeAfterFirstAlien = false;
    engine::Ref<CharacterBody> myOutside;
    engine::Ref<CharacterBody> overrideInside;  // when empty the inside comes from the skin manager
    engine::Ref<CharacterBody> tutorialBody;    // only mirrors animation changes
    engine::Ref<CharacterBody> myInside;
    engine::Ref<engine::Rigidbody> heldObjectRB;  // carried; dropped when zapped or reacting
    engine::Ref<AlienKing> alienKingScript;
    bool isExposedAlien = false;
    bool quickDeath = false;
    Status currentStatus = Status::Default;
    bool isInvulnerable = false;
    float invulnerableTime = 0.0f;
    glm::vec3 characterZappedLocalPosition{0.0f};
    bool deathInWorldSpace = false;
    glm::vec3 deathRotation{0.0f};  // degrees
    glm::vec3 deathPosition{0.0f};
    bool zapInWorldSpace = false;
    glm::vec3 zapPlayerPosition{0.0f};
    glm::vec3 shootOffset{0.0f, 1.2f, 0.0f};
    engine::Ref<engine::GameObject> deathPoof;
    std::vector<engine::Ref<Character>> reactTo;
    int enemiesTillEscape = 0;  // computed when enabled
    ActionList scriptedNormal, scriptedCower, scriptedEscape, scriptedFailEscape, scriptedBeingShot,
        scriptedDeath;
    std::vector<InteractPlayer> interactOnDeath;  // obsolete: only warned about
    float runSpeed = 6.0f;                        // m/s of the attack run
    float rotationSpeed = 360.0f;                 // degrees/s of the attack turn
    Zapped OnZapped;
    Anim startAnim = Anim::Idle;
    float animOffset = 0.0f;
    FacialExpressions startExpression = FacialExpressions::Smiling;
    std::array<int, 7> nextScriptedAction{};  // per status, the cursor of the list running in it

    InsideType insideType() const { return setInsideType; }
    Status GetCurrentStatus() const { return currentStatus; }
    // Default or Cowering, and not invulnerable right now.
    bool IsZappable() const {
        return (currentStatus == Status::Default || currentStatus == Status::Cowering) && !isInvulnerable;
    }
    // An alien or the King, or an infected person whose parasite is alive and not zapped yet.
    bool IsEnemyAtLarge() const;

    void DropCarriedObject();
    void TriggerReactions();
    // true when this zap kills; never for an always-invulnerable character.
    bool RemoveHP();
    // Adds to the time left when already invulnerable.
    void TriggerInvulnerability(float invulnerableLength);
    engine::Routine SetStatusBeingShot();
    engine::Routine SetStatusDead();
    void ChangeInfectedStatus(bool zapped);
    void SetCurrentStatus(Status newStatus) { currentStatus = newStatus; }

    void SetAnim(Anim changeAnim, bool keepTalking);
    void SetAnimTrigger(bool triggerA);
    void SetAnimSpeed(float speed);
    // Writes the field forceRunAnimation; the argument is not used.
    void ForceRunAnimation(bool value);
    void ChangeExpression(FacialExpressions newExpression);
    void StartStopTalking(bool talk, bool scriptOverride);

    // Every present mesh part of the inside (or outside) body goes on the layer.
    void SetMeshLayer(bool inside, int layerNo);
    void SetDefaultMeshLayers();

    void SetNextScriptedAction(int nextAction, Status whileStatus);
    // Plays the list while the status stays whileStatus; the normal list pauses outside Default.
    engine::Routine RunScriptedActions(ActionList scriptedActions, Status whileStatus);

    // Subscribed to the OnZapped of every entry of reactTo.
    void React(Character* zappedCharacter);
    engine::Routine AlienKilledNearby(bool victory);
    // The level is lost; then the attack run.
    void AlienAttack();
    engine::Routine AlienVictory();

    engine::Routine DestroyWithPoof();
    engine::Routine DestroyOtherWithPoof(engine::GameObject* otherGO);

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Routine StartCR();
    engine::Routine InvulnerableCR();
    // Restarts the puff at `where` (or where it is), detached so that it outlives the character.
    void PlayPoof(const glm::vec3* where);
    bool InsideHoldsParasite() const;
    bool IsAlienOrKing() const {
        return setInsideType == InsideType::Alien || setInsideType == InsideType::AlienKing;
    }

    std::vector<engine::Subscription> reactions_;
};

}  // namespace game
