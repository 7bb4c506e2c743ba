#pragma once
// Meshes uploaded to the GPU on first use: one vertex array (position, normal, uv, linear colour; white where
// the mesh has none) and one index buffer a mesh, kept for the life of the cache. Meshes are immutable once
// shared, so a mesh is uploaded once; the cache is keyed by the mesh's address and checked by its vertex
// count.
#include <unordered_map>

#include "engine/base/Subscription.h"
#include "engine/gl/GlApi.h"

namespace engine {

struct Mesh;

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei indexCount = 0;
    size_t vertexCount = 0;
};

class GpuMeshCache {
  public:
    GpuMeshCache();
    ~GpuMeshCache();
    GpuMeshCache(const GpuMeshCache&) = delete;
    GpuMeshCache& operator=(const GpuMeshCache&) = delete;

    const GpuMesh& Get(const Mesh& mesh);

  private:
    void Upload(const Mesh& mesh, GpuMesh& gpu);
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    Subscription released_;  // a mesh let go takes its buffers along, before its address is reused
};

}  // namespace engine
