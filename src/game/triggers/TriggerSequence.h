#pragma once
// The one timed sequence a looping trigger runs. The handle reads as ended once the sequence ends
// or the engine stops it with its object, so a trigger fired again after a reset takes up the loop
// that is still running instead of starting a second one beside it.
#include "engine/core/Behaviour.h"

namespace game {

class TriggerSequence {
  public:
    bool Running() const;
    // Starts `routine` on `owner` as this sequence; the caller checks Running() first.
    void Start(engine::Behaviour& owner, engine::Routine routine);

  private:
    engine::RoutineHandle handle_;
};

}  // namespace game
