#pragma once
// `pellowick run --headless`: the game without a window, on a fixed step, reproducible from its seed.
#include <cstdint>
#include <string>

namespace app {

struct HeadlessOptions {
    int frames = 600;
    uint32_t seed = 1;
    double dt = 1.0 / 60.0;
    std::string inputFile;
    std::string contentDir;  // empty: found beside the executable (ContentFolder.h)
    // The autoplay player makes the touches (after any timeline's).
    bool autoplay = false;
    bool declineOffers = false;  // the autoplay player turns skin offers down
    // Where to write the JSON summary of the run; empty: none.
    std::string reportFile;
    // Above 0: end the run once this many levels are won and the next one is loaded (and saved).
    int levels = 0;
};

// Frames a `--levels` run may take when --frames is not given: twenty minutes of game time.
constexpr int kLevelsFrameCap = 60 * 60 * 20;

int RunHeadless(const HeadlessOptions& options);

}  // namespace app
