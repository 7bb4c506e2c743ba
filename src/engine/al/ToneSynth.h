#pragma once
// Stand-in sounds for clips that have no file: a short tone whose pitch and timbre come from a
// hash of the clip's name, so each clip sounds the same every run and different clips differ.
#include <string_view>

#include "engine/al/PcmSamples.h"

namespace engine {

// `seconds` at or below 0 makes a 0.25 s tone. Starts and ends at silence (no clicks when looped).
PcmSamples SynthesizeTone(std::string_view clipName, float seconds);

}  // namespace engine
