/*
 * Runs one looping coroutine per speaker group; each waits out a rhythm entry, plays one pulse and
 * moves to the next entry. Trigger raises the shared play flag and starts the loops that are idle.
 * The flag is read only between passes, so a reset lets the current pass finish. Start has to
 * capture the rest position before the first big pulse, because the bounce leaves from it and
 * returns to it.
 */
#include "game/props/SpeakerControl.h"

#include <algorithm>

#include "engine/base/MathUtil.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SpeakerControl);

void SpeakerControl::Start() {
    startPos = transform().localPosition();
    // Turns the offset into an absolute local position: a rest of (2, 1, 0) with the default
    // offset gives (2, 1.25, 0).
    speakerBounce += startPos;
}

void SpeakerControl::Trigger() {
    play = true;
    if (!bigRunning_) StartRoutine(RhythmCR(true));
    if (!smallRunning_) StartRoutine(RhythmCR(false));
}

engine::Routine SpeakerControl::PulseCR(bool big) {
    const float pulseTime = big ? bigPulseTime : smallPulseTime;
    const engine::Vector3 scale = big ? bigScale : smallScale;
    // A pulse time of 0 or less skips the loop, so the division below never sees zero.
    for (float elapsed = 0.0f; elapsed < pulseTime; elapsed += engine::Time::deltaTime()) {
        const float p = elapsed / pulseTime;
        const engine::Vector3 s = engine::Lerp(engine::Vector3(1.0f), scale, pulseCurve.Evaluate(p));
        for (const auto& ref : big ? bigSpeakers : smallSpeakers)
            if (engine::GameObject* speaker = ref.Get()) speaker->transform().SetLocalScale(s);
        if (big) transform().SetLocalPosition(engine::Lerp(startPos, speakerBounce, bounceCurve.Evaluate(p)));
        co_await engine::NextFrame();
    }
    // The loop ends before p reaches 1, so the object is put back exactly at rest and no error
    // builds up over many beats.
    if (big) transform().SetLocalPosition(startPos);
}

// One entry at a time: an entry greater than its index waits (its value less the pulse) and
// pulses; any other entry, or the end of the list, restarts the rhythm a frame later.
engine::Routine SpeakerControl::RhythmCR(bool big) {
    // A reference, so that clearing it at the end reaches the very flag Trigger tests.
    bool& running = big ? bigRunning_ : smallRunning_;
    running = true;
    while (play) {
        const std::vector<float>& rhythm = big ? bigRhythm : smallRhythm;
        for (size_t i = 0;; ++i) {
            // With {0.5, 1.5, 0} and a 0.2 pulse, the waits are 0.3 and 1.3 seconds, then 0 > 2
            // fails and ends the pass. An entry of 0.8 at index 1 would end it too.
            if (i >= rhythm.size() || !(rhythm[i] > static_cast<float>(i))) break;
            const float pulseTime = big ? bigPulseTime : smallPulseTime;
            co_await engine::WaitSeconds(std::max(rhythm[i] - pulseTime, 0.0f));
            co_await PulseCR(big);
        }
        // Without this wait an empty rhythm would loop forever inside one frame.
        co_await engine::NextFrame();
    }
    running = false;
}

void SpeakerControl::VisitFields(engine::FieldVisitor& v) {
    Triggerable::VisitFields(v);
    v.Field("bigSpeakers", bigSpeakers);
    v.Field("smallSpeakers", smallSpeakers);
    v.Field("bigScale", bigScale);
    v.Field("smallScale", smallScale);
    v.Field("bigPulseTime", bigPulseTime);
    v.Field("smallPulseTime", smallPulseTime);
    v.Field("bigRhythm", bigRhythm);
    v.Field("smallRhythm", smallRhythm);
    v.Field("speakerBounce", speakerBounce);
    v.Field("startPos", startPos);
    v.Field("pulseCurve", pulseCurve);
    v.Field("bounceCurve", bounceCurve);
    v.Field("play", play);
}

}  // namespace game
