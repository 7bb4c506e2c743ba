#pragma once
// One spoken line of a speaker in the dialogue box, and how long a speaker holds it.
#include <string>

#include "engine/core/RoutineHandle.h"
#include "game/common/CharacterAnim.h"
#include "game/common/FacialExpressions.h"

namespace engine {
class FieldVisitor;
}  // namespace engine

namespace game {

struct Dialogue {
    std::string speech;
    CharacterAnim animation = CharacterAnim::Idle;  // the speaker's animation while the line shows
    FacialExpressions face = FacialExpressions::Frowning;
    float maxWaitTime = 0.0f;  // seconds after which the line advances by itself
    bool screenShake = false;  // shakes the camera for 0.5 s as the line shows

    // A line with nothing to say is skipped by every speaker.
    bool IsEmpty() const { return speech.empty(); }

    void VisitFields(engine::FieldVisitor& v);
};

// Types the line into the dialogue box and, when the line asks for it, shakes the active camera.
void PresentDialogueLine(const Dialogue& line);

// Frame by frame from the next frame until maxWaitTime seconds have passed or the player taps.
// The first tap in the line's first half second is only counted: it was likely meant for the
// line before, so a line is skipped that early only by a second tap.
engine::Routine HoldDialogueLine(float maxWaitTime);

}  // namespace game
