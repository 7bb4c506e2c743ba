#pragma once
// What `validate` knows about the assets content names: models, materials, images and sounds.
// A string field naming an asset ("models/hat", "materials/skin", "textures/sand.png",
// "sfx/zap_fire", a "sprite") must name one that exists.
//
// Files on disk: materials/<name>.json; images as named (.png) under content/, sprites as
// sprites/<name>.png; sounds/<name>.wav for the clips "sfx/...", "music/...", "voice/...",
// "ambience/...". Modules add checks of their own for a prefix (the model kit checks "models/").
#include <functional>
#include <string>
#include <string_view>

#include "engine/content/JsonValues.h"

namespace engine::content {

class FileProblems;

// "" when the name is fine, else what is wrong with it.
using AssetCheck = std::function<std::string(std::string_view name)>;
void RegisterAssetCheck(std::string prefix, AssetCheck check);

// The problem with one string field (`key` is the field's own name), or "" (also when the
// value names no asset).
std::string AssetProblem(std::string_view key, std::string_view value);

// Checks every asset name in a scene or template document, one problem a field.
void CheckAssetNames(const Json& doc, FileProblems& problems);

// Whether a content file is an asset (checked as one) rather than a scene or template: in an asset
// folder, or under a prefix a module checks ("poses" for the pose file).
bool IsAssetFile(std::string_view path);
// Checks an asset file of content: models and materials must read, the rest exist.
void CheckAssetFile(const std::string& path, FileProblems& problems);

}  // namespace engine::content
