#pragma once
// Loudspeakers that pulse to two rhythms side by side: the big speakers (which also bounce this
// object) and the small ones. A rhythm lists its beat waits and ends with a marker such as 0;
// after the marker it starts over while playing.
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/base/MathTypes.h"
#include "engine/core/Ref.h"
#include "game/common/Triggerable.h"

namespace game {

class SpeakerControl : public Triggerable {
    ENGINE_COMPONENT(SpeakerControl)
  public:
    std::vector<engine::Ref<engine::GameObject>> bigSpeakers;
    std::vector<engine::Ref<engine::GameObject>> smallSpeakers;
    engine::Vector3 bigScale{1.2f};
    engine::Vector3 smallScale{1.2f};
    float bigPulseTime = 0.2f;
    float smallPulseTime = 0.2f;
    std::vector<float> bigRhythm;
    std::vector<float> smallRhythm;
    engine::Vector3 speakerBounce{0.0f, 0.25f, 0.0f};  // made absolute at start
    engine::Vector3 startPos{0.0f};
    engine::AnimationCurve pulseCurve;
    engine::AnimationCurve bounceCurve;
    bool play = false;

    // Starts whichever rhythm is not already running: a reset that has not yet reached its
    // restart is taken back instead of starting a second copy.
    void Trigger() override;
    void ResetTrigger() override { play = false; }

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void Start() override;

  private:
    engine::Routine RhythmCR(bool big);
    engine::Routine PulseCR(bool big);

    bool bigRunning_ = false;
    bool smallRunning_ = false;
};

}  // namespace game
