#pragma once
// Hooks the platform modules into a fresh runtime: input (with an optional touch timeline)
// and the interface's tap handling. Shared by the windowed and the headless front ends.
#include <string>

namespace engine {
class Runtime;
}

namespace app {

// False after one error line (a bad timeline file).
bool InstallPlatform(engine::Runtime& runtime, const std::string& inputFile);

}  // namespace app
