#pragma once
// Starts the game on a fresh runtime, the same way for the window and for headless runs:
// the seed, input (with an optional touch timeline), the content folder and the splash.
#include <cstdint>
#include <string>

namespace engine {
class Runtime;
}

namespace app {

struct GameStartOptions {
    uint32_t seed = 1;
    std::string inputFile;
    std::string contentDir;  // empty: found beside the executable (ContentFolder.h)
};

// False after one error line (a bad timeline, a build list without scenes).
bool StartGame(engine::Runtime& runtime, const GameStartOptions& options);

// Tells the renderer the game's conventions (StartGame does it first): the layers of the normal
// view and of the scanner's screen, the screen's material float, the map tiles' sweep floats.
void HandOverRenderConventions();

}  // namespace app
