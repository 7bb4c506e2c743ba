#pragma once
// Shows the destination banner and has it type out where the ride is going; reset hides it.
#include <string>

#include "engine/core/FieldVisitor.h"
#include "game/common/Triggerable.h"

namespace game {

class TriggerDestinationText : public Triggerable {
    ENGINE_COMPONENT(TriggerDestinationText)
  public:
    std::string destinationString = "DESTINATION\nTHE PAST!";

    void Trigger() override;
    void ResetTrigger() override;

    void VisitFields(engine::FieldVisitor& v) override { v.Field("destinationString", destinationString); }
};

}  // namespace game
