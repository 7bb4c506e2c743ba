#pragma once
// A giant dinosaur swings in, bites the person and carries it off; on the swing back an object
// drops where the person stood. The person stays with the dinosaur.
#include <glm/vec3.hpp>

#include "game/common/CharacterAnim.h"
#include "game/common/FacialExpressions.h"
#include "game/common/ScriptedAction.h"

namespace game {

class SAEscapeDino : public ScriptedAction {
    ENGINE_COMPONENT(SAEscapeDino)
  public:
    static constexpr float kEndWait = 2.0f;

    engine::Ref<engine::GameObject> dropObject;
    engine::Ref<engine::GameObject> dinoGO;
    engine::Ref<engine::GameObject> headGO;
    engine::Ref<engine::GameObject> jawGO;
    CharacterAnim beforeBiteAnim = CharacterAnim::Stand_Laugh_Still;
    FacialExpressions beforeBiteExpression = FacialExpressions::Smug;
    CharacterAnim afterBiteAnim = CharacterAnim::Idle;
    bool talking = true;
    glm::vec3 dinoStartOffsetPos{-33.25f, 0.0f, 0.0f};  // in the person's frame
    glm::vec3 dinoStartOffsetEuler{0.0f, 90.0f, 0.0f};
    glm::vec3 dinoStartOffsetScale{2.0f, 2.0f, 2.0f};  // times the person's world scale
    float dinoRotateTime = 2.0f;                       // seconds of the swing in, and of the swing out
    float dinoMouthOpenPercent = 0.94f;                // of the swing in, when the mouth starts opening
    glm::vec3 dinoEndOffsetEuler{53.5f, 90.0f, 0.0f};
    float dinoBiteTime = 0.5f;
    glm::vec3 headOpenEuler{0.0f, 0.0f, 49.7f};
    glm::vec3 headCloseEuler{0.0f, 0.0f, 35.0f};
    glm::vec3 jawOpenEuler{0.0f, 0.0f, -110.0f};
    glm::vec3 jawCloseEuler{0.0f, 0.0f, -82.0f};
    float dropObjectPercent = 0.15f;  // of the swing out, when the object drops
    float dropHeight = 10.0f;         // metres above the person it drops from

    engine::Routine RunScriptedAction(engine::Ref<Character> person) override;
    void VisitFields(engine::FieldVisitor& v) override;

  private:
    // Head and jaw at `open` of the way from closed (0) to open (1).
    void SetMouth(float open) const;
};

}  // namespace game
