#pragma once
// How a component holds a material: a shared handle that keeps the material alive. In content
// it is a record naming the material, {"name": "materials/skin"}; loading resolves the name
// through MaterialLibrary at once (making the material on first use).
#include <memory>
#include <string_view>

#include "engine/render/Material.h"

namespace engine {

class FieldVisitor;

class MaterialRef {
  public:
    MaterialRef() = default;
    MaterialRef(std::shared_ptr<Material> material) : material_(std::move(material)) {}
    // The library material of that name (made on first use).
    static MaterialRef Named(std::string_view name);

    Material* Get() const { return material_.get(); }
    Material* operator->() const { return material_.get(); }
    Material& operator*() const { return *material_; }
    explicit operator bool() const { return material_ != nullptr; }
    const std::shared_ptr<Material>& shared() const { return material_; }
    void Reset() { material_.reset(); }

    // Same material object (not equal parameters).
    bool operator==(const MaterialRef& o) const { return material_ == o.material_; }

    void VisitFields(FieldVisitor& v);

  private:
    std::shared_ptr<Material> material_;
};

}  // namespace engine
