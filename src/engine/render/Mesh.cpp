#include "engine/render/Mesh.h"

#include <array>
#include <map>

#include "engine/base/Log.h"
#include "engine/render/MeshPrimitives.h"

namespace engine {

namespace {
std::map<std::string, std::shared_ptr<const Mesh>, std::less<>>& Registered() {
    static std::map<std::string, std::shared_ptr<const Mesh>, std::less<>> meshes;
    return meshes;
}
Mesh::Resolver& TheResolver() {
    static Mesh::Resolver resolver;
    return resolver;
}
}  // namespace

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds = {};
        return;
    }
    Vector3 lo = vertices.front(), hi = vertices.front();
    for (const Vector3& v : vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds.SetMinMax(lo, hi);
}

std::shared_ptr<const Mesh> Mesh::Primitive(PrimitiveType type) {
    static std::array<std::shared_ptr<const Mesh>, std::size(EnumInfo<PrimitiveType>::entries)> built;
    auto& slot = built[static_cast<size_t>(type)];
    if (!slot) slot = detail::BuildPrimitive(type);
    return slot;
}

std::shared_ptr<const Mesh> Mesh::Find(std::string_view name) {
    if (auto type = EnumFromName<PrimitiveType>(name)) return Primitive(*type);
    auto& meshes = Registered();
    if (auto it = meshes.find(name); it != meshes.end()) return it->second;
    if (!TheResolver()) return nullptr;
    std::shared_ptr<const Mesh> made = TheResolver()(name);
    if (made) meshes.emplace(std::string(name), made);
    return made;
}

void Mesh::SetResolver(Resolver resolver) {
    TheResolver() = std::move(resolver);
}

bool Mesh::Register(std::string name, std::shared_ptr<const Mesh> mesh) {
    if (EnumFromName<PrimitiveType>(name)) {
        Log::Error("Cannot register a mesh as '{0}': that is a built-in primitive", name);
        return false;
    }
    Registered()[std::move(name)] = std::move(mesh);
    return true;
}

}  // namespace engine
