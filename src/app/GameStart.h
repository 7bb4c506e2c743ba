#pragma once
// Starts the game on a fresh runtime, the same way for the window and for headless runs:
// the seed, input (with an optional touch timeline), the content folder and the first scenes.
#include <cstdint>
#include <string>

namespace engine {
class Runtime;
}

namespace app {

struct GameStartOptions {
    uint32_t seed = 1;
    std::string inputFile;
    std::string contentDir;
    // 0 starts at the splash like the game; 2 and above load the main scene with that level on top.
    int level = 0;
};

// False after one error line (a bad timeline, no scenes, a level that is no level scene).
bool StartGame(engine::Runtime& runtime, const GameStartOptions& options);

}  // namespace app
