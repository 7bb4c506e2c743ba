#pragma once
// Materials by name. Content names a material ("materials/skin") wherever it is used; the
// first use makes a plain one (shader "Standard", white), and a material file, if content has
// one, fills in its parameters. Per-renderer copies are findable by their own names while they
// live, so copying an object keeps its renderers' copies.
#include <memory>
#include <string_view>

#include "engine/core/Object.h"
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
    // Forgets every library material (references elsewhere keep theirs). For tests and reloads.
    static void Clear();
};

}  // namespace engine
