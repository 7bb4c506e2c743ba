#pragma once
// The scenes of the build by load index, from build.json in the content folder:
//   { "scenes": ["scenes/splash.json", "scenes/main.json", "scenes/level_flow.json"] }
// Entry i is the scene with load index i.
#include <optional>
#include <string>
#include <vector>

namespace engine::content {

// Reads and checks build.json, logging every problem; nullopt when it has any.
std::optional<std::vector<std::string>> ReadBuildList();

// The build list of the current content folder, read on first use. A list with problems is
// refused whole and reads as empty.
const std::vector<std::string>& BuildScenes();

}  // namespace engine::content
