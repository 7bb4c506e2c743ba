#include "engine/render/Mesh.h"

#include <array>
#include <map>

#include "engine/base/Log.h"
#include "engine/render/MeshPrimitives.h"

namespace engine {

namespace {
struct Entry {
    std::shared_ptr<const Mesh> mesh;
    bool resolved = false;  // made by the resolver, so it can be made again
};
std::map<std::string, Entry, std::less<>>& Registered() {
    static std::map<std::string, Entry, std::less<>> meshes;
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
    if (auto it = meshes.find(name); it != meshes.end()) return it->second.mesh;
    if (!TheResolver()) return nullptr;
    std::shared_ptr<const Mesh> made = TheResolver()(name);
    if (made) meshes.emplace(std::string(name), Entry{made, true});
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
    Registered()[std::move(name)] = Entry{std::move(mesh), false};
    return true;
}

size_t Mesh::ReleaseUnused() {
    size_t released = 0;
    auto& meshes = Registered();
    for (auto it = meshes.begin(); it != meshes.end();) {
        if (it->second.resolved && it->second.mesh.use_count() == 1) {
            Released().Invoke(*it->second.mesh);
            it = meshes.erase(it);
            ++released;
        } else {
            ++it;
        }
    }
    return released;
}

Event<const Mesh&>& Mesh::Released() {
    static Event<const Mesh&> released;
    return released;
}

}  // namespace engine
