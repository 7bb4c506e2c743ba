#pragma once
// `pellowick validate --coverage`: how many shipped scenes and templates use each registered
// component type, so a class that no content places shows up as 0.
#include <filesystem>
#include <iostream>
#include <map>
#include <string>

namespace app {

// Component type name -> number of scene and template files under `contentDir` that use it, for
// every registered type (0 where none does).
std::map<std::string, int> CountComponentUse(const std::filesystem::path& contentDir);

// Prints one line a type ("TypeName 3"), then the unused ones; returns 0, or 1 when a file
// cannot be read.
int ContentCoverageCommand(const std::filesystem::path& contentDir, std::ostream& out = std::cout);

}  // namespace app
