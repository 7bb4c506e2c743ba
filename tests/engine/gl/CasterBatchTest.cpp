#include <gtest/gtest.h>

#include "GlFixture.h"
#include "engine/gl/CasterBatch.h"
#include "engine/render/Mesh.h"

using namespace engine;
using namespace window_testing;

namespace {

using CasterBatchTest = GlFixture;

}  // namespace

TEST_F(CasterBatchTest, CornersTheFacesShareGoThroughOnceAndBadIndicesAreLeftOut) {
    // A box keeps four corners a face for its face normals: a caster needs only its eight.
    const Mesh& box = *Mesh::Primitive(PrimitiveType::Box);
    ASSERT_EQ(box.vertices.size(), 24u);
    CasterBatch batch;
    batch.Add(box, 0, static_cast<uint32_t>(box.indices.size()), Matrix4x4(1.0f));
    EXPECT_EQ(batch.vertices(), 8u);
    EXPECT_EQ(batch.triangles(), 12u);
    // The same mesh at the same place again (its next submesh) shares those corners.
    batch.Add(box, 0, 6, Matrix4x4(1.0f));
    EXPECT_EQ(batch.vertices(), 8u);
    EXPECT_EQ(batch.triangles(), 14u);

    Mesh broken = box;
    broken.indices[1] = 999;  // names no vertex
    batch.Clear();
    batch.Add(broken, 0, static_cast<uint32_t>(broken.indices.size()) + 30, Matrix4x4(1.0f));
    EXPECT_EQ(batch.triangles(), 11u) << "the bad triangle and the range past the end are left out";
    EXPECT_TRUE(batch.Draw());
    gl::CheckErrors("the caster batch");
}
