/*
 * Packs a mesh's separate attribute arrays into one interleaved vertex buffer and keeps the GL
 * objects in a map keyed by mesh address. Get uploads on a miss or when the vertex count differs.
 * The subscription drops the entry of a released mesh, and the destructor frees what is left, so
 * both need the GL context to be current.
 */
#include "engine/gl/GpuMeshCache.h"

#include <vector>

#include "engine/gl/SrgbColor.h"
#include "engine/render/Mesh.h"

namespace engine {

namespace {

struct PackedVertex {
    float position[3];
    float normal[3];
    float uv[2];
    float color[4];
};

void Release(GpuMesh& g) {
    if (g.vao) glDeleteVertexArrays(1, &g.vao);
    if (g.vbo) glDeleteBuffers(1, &g.vbo);
    if (g.ebo) glDeleteBuffers(1, &g.ebo);
    // Zeroed handles make a second call harmless, which lets Upload call this on a fresh entry.
    g = {};
}

}  // namespace

GpuMeshCache::GpuMeshCache()
    : released_(Mesh::Released().Subscribe([this](const Mesh& mesh) {
          // Its coarser cut goes with it.
          for (const Mesh* m = &mesh; m; m = m->lowDetail.get())
              if (auto it = meshes_.find(m); it != meshes_.end()) {
                  // The entry holds the handles, so the GL objects go before it is erased.
                  Release(it->second);
                  meshes_.erase(it);
              }
      })) {}

GpuMeshCache::~GpuMeshCache() {
    for (auto& [mesh, gpu] : meshes_) Release(gpu);
}

const GpuMesh& GpuMeshCache::Get(const Mesh& mesh) {
    // A new mesh gets an empty entry here, whose vao of 0 triggers the upload. The returned
    // reference survives later insertions, since unordered_map does not move its elements, but not
    // the mesh's release.
    GpuMesh& gpu = meshes_[&mesh];
    if (gpu.vao == 0 || gpu.vertexCount != mesh.vertices.size()) Upload(mesh, gpu);
    return gpu;
}

void GpuMeshCache::Upload(const Mesh& mesh, GpuMesh& gpu) {
    Release(gpu);
    std::vector<PackedVertex> packed(mesh.vertices.size());
    for (size_t i = 0; i < packed.size(); ++i) {
        const Vector3& p = mesh.vertices[i];
        // Attribute arrays may be shorter than the vertex list: missing normals and uvs become
        // zero.
        const Vector3 n = i < mesh.normals.size() ? mesh.normals[i] : Vector3(0.0f);
        const Vector2 t = i < mesh.uv.size() ? mesh.uv[i] : Vector2(0.0f);
        const Color c = i < mesh.colors.size() ? SrgbToLinear(mesh.colors[i]) : Color(1.0f);
        packed[i] = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {t.x, t.y}, {c.r, c.g, c.b, c.a}};
    }
    glGenVertexArrays(1, &gpu.vao);
    glBindVertexArray(gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(PackedVertex)),
                 packed.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &gpu.ebo);
    // The vertex array records this binding, so it must be made while gpu.vao is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    // Twelve floats make a stride of 48 bytes, with the attributes at 0, 12, 24 and 32.
    const GLsizei stride = sizeof(PackedVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(PackedVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(PackedVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(PackedVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(PackedVertex, color)));
    glBindVertexArray(0);
    gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
    gpu.vertexCount = mesh.vertices.size();
}

}  // namespace engine
