#pragma once
// Material files: the material "materials/sand" is content/materials/sand.json, a record of the
// fields Material declares (see content/README.md). The library asks for the file when it first
// makes a material of that name; a name with no file stays a plain white "Standard" material.
#include <string_view>

namespace engine {

class Material;

namespace content {

// Fills `material` from the file of its name. False when there is no such file, or when the file
// is refused (each problem logged as one line naming the file and the field; the material keeps
// its defaults).
bool ReadMaterialFile(std::string_view name, Material& material);

// Makes MaterialLibrary read material files from the content folder (Content::SetRoot does it).
void InstallMaterialFiles();

}  // namespace content
}  // namespace engine
