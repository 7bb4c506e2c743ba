#include "engine/render/MaterialRef.h"

#include "engine/core/FieldVisitor.h"
#include "engine/render/MaterialLibrary.h"

namespace engine {

MaterialRef MaterialRef::Named(std::string_view name) {
    return MaterialRef(MaterialLibrary::Get(name));
}

void MaterialRef::VisitFields(FieldVisitor& v) {
    // Visitors see the name; a writer that changes it re-points the reference.
    std::string name = material_ ? material_->name() : std::string();
    v.Field("name", name);
    if (material_ ? name != material_->name() : !name.empty()) material_ = MaterialLibrary::Get(name);
}

}  // namespace engine
