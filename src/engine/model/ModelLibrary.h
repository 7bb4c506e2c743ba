#pragma once
// Models by name: "models/<name>" bakes content/models/<name>.json on first use and registers
// the mesh under that name; "models/<name>#<seed>" is the same model with the seed's variety
// (see ModelBaker); "models/<name>@<joint>#<seed>" only the parts of one rig joint. Once installed,
// Mesh::Find asks it, so any renderer may name a model, and `validate` checks every model name content holds.
// A file that cannot be read logs its problems once and names no mesh. A baked mesh carries a
// coarser bake as its `lowDetail` where that saves a good share of its triangles.
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Mesh.h"

namespace engine {

class ModelLibrary {
  public:
    static constexpr std::string_view kPrefix = "models/";

    // Hooks the library into Mesh::Find and the content check; calling it again changes nothing.
    static void Install();

    // The baked mesh, or null after logging (once) why not. Not registered: Mesh::Find does that.
    static std::shared_ptr<const Mesh> Bake(std::string_view name);
    // What is wrong with a model name content holds, or "" when it bakes.
    static std::string Problem(std::string_view name);
};

}  // namespace engine
