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
    std::string contentDir = PELLOWICK_CONTENT_DIR;
    // 0 starts at the splash like the game; 2 and above load the main scene with that level on top.
    int level = 0;
};

int RunHeadless(const HeadlessOptions& options);

}  // namespace app
