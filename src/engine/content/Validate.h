#pragma once
// The content check behind `pellowick validate`.
#include <filesystem>
#include <iostream>

namespace engine {

// Checks build.json and every .json file under `path` (a content folder) as a scene file, each
// template it refers to as a template, and every model, material, image and sound they name
// (see AssetChecks.h); asset files themselves (models/, materials/) are checked as assets; or just the one
// file when `path` is a file (its content folder is the nearest folder above it that holds build.json, else
// its own folder). Prints each problem once, one line each, then a summary line, to `out`. Returns 0 when
// there is no problem, 1 otherwise. Uses the current runtime, or a runtime of its own when there is none.
int ValidateContent(const std::filesystem::path& path, std::ostream& out = std::cout);

}  // namespace engine
