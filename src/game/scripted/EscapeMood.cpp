#include "game/scripted/EscapeMood.h"

#include "game/characters/Character.h"

namespace game {

void ShowEscapeMood(Character& person) {
    const AlienKing* king = person.alienKingScript.Get();
    if (king && king->badMood) {
        person.SetAnim(CharacterAnim::StandAngry, false);
        person.ChangeExpression(FacialExpressions::Frowning);
    } else {
        person.SetAnim(CharacterAnim::Stand_Laugh_Still, false);
        person.ChangeExpression(FacialExpressions::Smug);
    }
    person.StartStopTalking(true, true);
}

}  // namespace game
