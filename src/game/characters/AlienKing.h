#pragma once
// The boss beside the Alien King's Character. When his section is completed the level controller
// plays his rant: the camera swings to his face, he gets up, speaks his lines in the dialogue
// box, and then his escape list runs. The camera can keep looking at him afterwards.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/base/MathUtil.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/characters/Dialogue.h"
#include "game/common/InteractPlayer.h"

namespace game {

class Character;
class ScriptedAction;

class AlienKing : public engine::Behaviour {
    ENGINE_COMPONENT(AlienKing)
  public:
    static constexpr float kGetUpTime = 2.8f;
    static constexpr float kCameraReturnTime = 0.5f;

    engine::Ref<Character> myCharacter;  // set by the King's Character when it starts
    bool rantFromKnees = false;          // gets up with Get_Up_Fail and keeps that pose
    bool rantWithNoAnimChange = false;   // no getting-up animation before the rant
    std::vector<Dialogue> rant;
    glm::vec3 rantLocalCamPos{0.0f, 2.0f, 2.45f};                    // in the King's frame
    glm::quat rantLocalCamRot = engine::Euler(12.0f, 180.0f, 0.0f);  // relative to the King
    bool badMood = false;  // escapes angry and frowning instead of laughing and smug
    bool moveCameraBeforeEscape = false;
    bool keeplookingTowardsAlienKing = false;
    bool waitForEscape = true;
    bool zoom = true;
    float manualDelayWaitAfterRant = 0.0f;  // without waitForEscape: seconds after the escape starts
    bool lookingAtKing = true;
    std::vector<InteractPlayer> interactBeforeRant;  // obsolete: only warned about
    std::vector<engine::Ref<ScriptedAction>> scriptedBeforeRant;
    std::string alienKingName = "Alien King";

    // Started by the level controller when the King's section is completed, and waited for.
    virtual engine::Routine Rant();
    // Brings the camera back to the player's eye over 0.5 s.
    engine::Routine ReturnCamera();
    // Keeps the camera on the King's head while lookingAtKing, then levels it out over 0.5 s.
    engine::Routine KeepLookingTowardsAlienKing();
    void StopLookingAtAlienKing() { lookingAtKing = false; }

    // Where the camera looks at the King: his position plus the eye height in his frame.
    glm::vec3 HeadPoint() const;

    void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace game
