#pragma once
// Fires its triggers when the level, or a section stop, is won at the matching section.
#include <vector>

#include "engine/base/Subscription.h"
#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"
#include "game/common/InteractPlayer.h"

namespace game {

class InteractOnVictory : public engine::Behaviour {
    ENGINE_COMPONENT(InteractOnVictory)
  public:
    // Compared with the level's currentSection after the win has advanced it: the won section's
    // index + 1, or the section count at the end of the level. 0 never matches.
    int triggerSection = 0;
    std::vector<InteractPlayer> interactions;

    void OnVictory();

    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("triggerSection", triggerSection);
        v.Field("interactions", interactions);
    }

  protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Subscription victory_;
};

}  // namespace game
