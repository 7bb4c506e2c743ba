#include "engine/render/MeshHandle.h"

#include "engine/core/FieldVisitor.h"

namespace engine {

void MeshHandle::Set(std::string_view name) {
    name_ = name;
    mesh_ = Mesh::Find(name_);
}

const Mesh* MeshHandle::Get() const {
    if (!mesh_ && !name_.empty()) mesh_ = Mesh::Find(name_);
    return mesh_.get();
}

void MeshHandle::Visit(FieldVisitor& v, std::string_view field) {
    std::string name = name_;
    v.Field(field, name);
    if (name != name_) Set(name);
}

}  // namespace engine
