#pragma once
// Where the game's content is when no --content is given: beside the executable
// (<dir>/content), in an installed tree (<dir>/../share/pellowick/content), or, for a build inside
// the source tree, in the nearest folder above the executable that holds content/build.json.
#include <filesystem>
#include <string>

namespace app {

// The first of those that holds a build.json, searched from `executableDir`; empty when none does.
std::string FindContentFolder(const std::filesystem::path& executableDir);
// The same, from the running executable's folder.
std::string DefaultContentFolder();

}  // namespace app
