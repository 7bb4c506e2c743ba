#pragma once
// A renderer's mesh, held by name: a primitive ("box", "sphere", ...) or a registered model.
// A name that is not registered yet is kept and looked up again on use, so content may name
// models the windowed renderer registers later; headless, such a renderer has no mesh.
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Mesh.h"

namespace engine {

class FieldVisitor;

class MeshHandle {
  public:
    const std::string& name() const { return name_; }
    void Set(std::string_view name);
    // Null while the name is empty or unknown.
    const Mesh* Get() const;

    // Declares the handle as a plain string field.
    void Visit(FieldVisitor& v, std::string_view field);

  private:
    std::string name_;
    mutable std::shared_ptr<const Mesh> mesh_;
};

}  // namespace engine
