#include "engine/content/MaterialFile.h"

#include <fmt/format.h>

#include <string>

#include "engine/content/ContentFiles.h"
#include "engine/content/FieldReader.h"
#include "engine/content/FileProblems.h"
#include "engine/content/ImagePath.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialLibrary.h"

namespace engine::content {

namespace {

// Material fields hold no references.
class NoReferences final : public RefResolver {
  public:
    std::string Resolve(const Json&, const RefField&) override { return "a material holds no references"; }
};

}  // namespace

bool ReadMaterialFile(std::string_view name, Material& material) {
    std::string problem;
    const std::optional<std::string> path = NormalizePath(std::string(name) + ".json", problem);
    if (!path || !FileExists(*path)) return false;
    FileProblems problems(*path);
    const std::optional<Json> doc = ReadJsonFile(*path, problems);
    if (!doc) return false;
    if (!doc->is_object()) {
        problems.Add("a material file holds one JSON object");
        return false;
    }
    // Read into a scratch copy, so a refused file leaves the material as it was.
    Material read(material.name(), material.shader());
    NoReferences refs;
    FieldReader reader(
        refs, [&](const std::string& field, const std::string& message) { problems.Add({}, field, message); },
        false);
    reader.Read(*doc, "Material", [&](FieldVisitor& v) { read.VisitFields(v); });
    if (problems.count() > 0) return false;
    MaterialLibrary::Assign(material, read);
    // A missing image still draws (as a checker), but the author hears of it here.
    for (const std::string_view property : {"_MainTex"}) {
        const std::string& image = material.GetTexture(property);
        if (!image.empty() && ResolveImagePath(image).empty())
            problems.Add({}, fmt::format("Material.textures.{}", property),
                         fmt::format("no image '{}' in the content folder", image));
    }
    return true;
}

void InstallMaterialFiles() {
    MaterialLibrary::SetFileReader(&ReadMaterialFile);
}

}  // namespace engine::content
