/*
 * Gathers triangles from many meshes into one world-space vertex list and one index list, then
 * uploads both and draws them with a single indexed call. Add fetches the mesh's position-welded
 * copy, transforms its positions by the model matrix and appends indices shifted to where those
 * vertices landed. Welded copies outlive Clear, while the two lists and the last-mesh shortcut do
 * not. Draw leaves the lists filled, so a new set of casters needs Clear first.
 */
#include "engine/gl/CasterBatch.h"

#include <algorithm>
#include <cstring>

#include "engine/render/Mesh.h"

namespace engine {

namespace {

// Compares the raw bits of three floats, so just bit-identical positions merge: 0.0 and -0.0 stay
// two positions. Equality and hash both read the same bits and therefore agree.
struct PositionKey {
    uint32_t bits[3];
    bool operator==(const PositionKey&) const = default;
};

struct PositionHash {
    size_t operator()(const PositionKey& k) const {
        const uint64_t h = (uint64_t{k.bits[0]} * 0x9E3779B97F4A7C15ull) ^
                           (uint64_t{k.bits[1]} * 0xC2B2AE3D27D4EB4Full) ^ (uint64_t{k.bits[2]} << 17);
        return static_cast<size_t>(h ^ (h >> 32));
    }
};

}  // namespace

CasterBatch::CasterBatch()
    : released_(Mesh::Released().Subscribe([this](const Mesh& mesh) {
          // Entries are keyed by address, and a later mesh could be allocated at a freed one, so
          // the mesh and its whole lowDetail chain are dropped.
          for (const Mesh* m = &mesh; m; m = m->lowDetail.get()) welded_.erase(m);
      })) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The vertex array records this element buffer binding, which is why Draw binds the array and
    // then fills the index buffer without binding it again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vector3), nullptr);
    glBindVertexArray(0);
}

CasterBatch::~CasterBatch() {
    glDeleteBuffers(1, &ebo_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void CasterBatch::Clear() {
    vertices_.clear();
    indices_.clear();
    lastMesh_ = nullptr;
}

// Builds the welded copy on first use and again when the mesh's vertex count differs from the
// stored index count. A cube with 24 vertices on 8 corners gives 8 positions and 24 indices.
const CasterBatch::Welded& CasterBatch::WeldedOf(const Mesh& mesh) {
    auto [it, made] = welded_.try_emplace(&mesh);
    Welded& w = it->second;
    if (!made && w.index.size() == mesh.vertices.size()) return w;
    w = {};
    std::unordered_map<PositionKey, uint32_t, PositionHash> seen;
    w.index.reserve(mesh.vertices.size());
    for (const Vector3& v : mesh.vertices) {
        PositionKey key;
        std::memcpy(key.bits, &v, sizeof key.bits);
        auto [at, fresh] = seen.try_emplace(key, static_cast<uint32_t>(w.positions.size()));
        if (fresh) w.positions.push_back(v);
        w.index.push_back(at->second);
    }
    return w;
}

void CasterBatch::Add(const Mesh& mesh, uint32_t first, uint32_t count, const Matrix4x4& model) {
    const Welded& w = WeldedOf(mesh);
    const size_t vertexCount = mesh.vertices.size();
    // Consecutive submeshes under the same matrix reuse the vertices already appended. Clear has
    // to null lastMesh_, or lastBase_ would refer to vertices that are gone.
    if (&mesh != lastMesh_ || model != lastModel_) {
        lastMesh_ = &mesh;
        lastModel_ = model;
        lastBase_ = static_cast<uint32_t>(vertices_.size());
        for (const Vector3& v : w.positions) vertices_.push_back(Vector3(model * Vector4(v, 1.0f)));
    }
    const size_t end = std::min(mesh.indices.size(), size_t{first} + count);
    // An incomplete triangle at the end is dropped: with first 0 and count 7, i takes 0 and 3, and
    // stops at 6 because 8 is not below 7.
    for (size_t i = first; i + 2 < end; i += 3) {
        const uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        if (a >= vertexCount || b >= vertexCount || c >= vertexCount) continue;
        indices_.insert(indices_.end(),
                        {lastBase_ + w.index[a], lastBase_ + w.index[b], lastBase_ + w.index[c]});
    }
}

bool CasterBatch::Draw() {
    if (indices_.empty()) return false;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vector3)),
                 vertices_.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(uint32_t)),
                 indices_.data(), GL_STREAM_DRAW);
    // The vertices are in world space already: the model matrix the program reads is the identity.
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttrib4f(4 + c, c == 0 ? 1.0f : 0.0f, c == 1 ? 1.0f : 0.0f, c == 2 ? 1.0f : 0.0f,
                         c == 3 ? 1.0f : 0.0f);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    return true;
}

}  // namespace engine
