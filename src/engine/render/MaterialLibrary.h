#pragma once
// Materials by name. Content names a material ("materials/skin") wherever it is used; the
// first use makes a plain one (shader "Standard", white), and a material file, if content has
// one (content/<name>.json), fills in its parameters. Per-renderer copies are findable by their own names
// while they live, so copying an object keeps its renderers' copies.
#include <memory>
#include <string_view>

#include "engine/core/ObjectId.h"
#include "engine/render/Material.h"

namespace engine {

class MaterialLibrary {
  public:
    // The library material of that name (or a live copy so named), made on first use; null for "".
    static std::shared_ptr<Material> Get(std::string_view name);
    // The same, but null instead of making one.
    static std::shared_ptr<Material> Find(std::string_view name);
    // A copy of every parameter under a new unique name, "<name> (Instance <n>)", owned by `owner`.
    static std::shared_ptr<Material> Instantiate(const Material& source, ObjectId owner = {});
    // Reads a material's file by its name into it; false when there is none. Set by the content
    // module, so the render data needs no file access of its own.
    using FileReader = bool (*)(std::string_view name, Material& material);
    static void SetFileReader(FileReader reader);
    // Every parameter and the shader of `from` onto `to`; `to` keeps its name and owner.
    static void Assign(Material& to, const Material& from);

    // Forgets every library material (references elsewhere keep theirs). For tests and reloads.
    static void Clear();
};

}  // namespace engine
