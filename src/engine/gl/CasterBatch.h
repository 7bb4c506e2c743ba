#pragma once
// Shadow casters that need no texture, drawn as one call: their vertices are put into world space
// here and drawn together with the depth program. A caster is mostly a person's piece of a few
// dozen triangles, so drawing each on its own costs far more than its triangles; under software
// GL that cost lands on the thread that runs the game. The lists keep their capacity, so a
// settled scene gathers without allocating.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/base/MathTypes.h"
#include "engine/base/Subscription.h"
#include "engine/gl/GlApi.h"

namespace engine {

struct Mesh;

class CasterBatch {
  public:
    CasterBatch();
    ~CasterBatch();
    CasterBatch(const CasterBatch&) = delete;
    CasterBatch& operator=(const CasterBatch&) = delete;

    void Clear();
    // The triangles of indices [first, first + count) of `mesh`, placed by `model`; those naming
    // a vertex past the mesh's end are left out.
    void Add(const Mesh& mesh, uint32_t first, uint32_t count, const Matrix4x4& model);
    size_t triangles() const { return indices_.size() / 3; }
    size_t vertices() const { return vertices_.size(); }
    // Draws what was added with the bound program, which reads positions at attribute 0 and a
    // model matrix at attributes 4 to 7 (set to the identity here). False when there was nothing.
    bool Draw();

  private:
    // A mesh's distinct positions, and its indices into them: a caster needs no normals, so
    // the corners its faces share go through the vertex stage once.
    struct Welded {
        std::vector<Vector3> positions;
        std::vector<uint32_t> index;  // of each vertex of the mesh
    };
    const Welded& WeldedOf(const Mesh& mesh);

    GLuint vao_ = 0, vbo_ = 0, ebo_ = 0;
    std::unordered_map<const Mesh*, Welded> welded_;
    Subscription released_;  // a mesh let go takes its welded copy along
    std::vector<Vector3> vertices_;
    std::vector<uint32_t> indices_;
    // The last mesh added and where its vertices went: its next submesh shares them.
    const Mesh* lastMesh_ = nullptr;
    Matrix4x4 lastModel_{1.0f};
    uint32_t lastBase_ = 0;
};

}  // namespace engine
