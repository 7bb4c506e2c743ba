#pragma once
// What the door triggers share: a direction, one to-and-fro motion at a time and its position.
// While `trigger` holds the timer runs up to MotionTime(), otherwise down to 0; the direction may
// turn at any frame, and at either end the door snaps to its end pose and the motion ends.
#include "game/common/Triggerable.h"

namespace game {

class TriggerDoorMotion : public Triggerable {
  public:
    bool trigger = false;           // direction: true while opening
    bool coroutineRunning = false;  // a motion is running
    float timer = 0.0f;             // 0 closed .. MotionTime() open

    void ResetTrigger() override;
    // True while the motion still has to go in the current direction.
    bool Opening() const;

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    // Neither opening nor moving: the door stands (closed or part open) and a Trigger() starts it.
    bool AtRest() const { return !trigger && !coroutineRunning; }
    // Turns the door towards open, starting the motion unless one runs.
    void Open();
    // The engine stops the motion with the object; the flag must not outlive it.
    void OnDisable() override;

    virtual float MotionTime() const = 0;
    // Places the parts at r = timer / MotionTime() (0 closed, 1 open).
    virtual void Place(float r) = 0;
    // Sets the end pose exactly.
    virtual void Settle(bool open) = 0;

  private:
    void StartMotion();
    engine::Routine MotionCR();
};

}  // namespace game
