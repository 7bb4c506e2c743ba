#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/epsilon.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "support/LogCapture.h"

using namespace engine;

TEST(Mesh, PrimitivesAreClosedOutwardFacingAndSizedAsDocumented) {
    const struct {
        PrimitiveType type;
        Vector3 size;
    } cases[] = {
        {PrimitiveType::Box, {1, 1, 1}},     {PrimitiveType::Sphere, {1, 1, 1}},
        {PrimitiveType::Capsule, {1, 2, 1}}, {PrimitiveType::Cylinder, {1, 2, 1}},
        {PrimitiveType::Cone, {1, 1, 1}},    {PrimitiveType::Plane, {10, 0, 10}},
        {PrimitiveType::Quad, {1, 1, 0}},
    };
    for (const auto& c : cases) {
        const std::string name(EnumName(c.type));
        auto mesh = Mesh::Primitive(c.type);
        ASSERT_TRUE(mesh) << name;
        EXPECT_EQ(Mesh::Find(name), mesh) << "built once, found by name";
        EXPECT_TRUE(glm::all(glm::epsilonEqual(mesh->bounds.size(), c.size, 1e-4f))) << name;
        EXPECT_TRUE(glm::all(glm::epsilonEqual(mesh->bounds.center, Vector3(0.0f), 1e-4f))) << name;
        ASSERT_EQ(mesh->normals.size(), mesh->vertices.size()) << name;
        ASSERT_EQ(mesh->uv.size(), mesh->vertices.size()) << name;
        ASSERT_FALSE(mesh->indices.empty()) << name;
        ASSERT_EQ(mesh->indices.size() % 3, 0u) << name;
        for (const Vector3& n : mesh->normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-5f) << name;
        int wrong = 0;
        for (size_t i = 0; i < mesh->indices.size(); i += 3) {
            const uint32_t a = mesh->indices[i], b = mesh->indices[i + 1], cc = mesh->indices[i + 2];
            ASSERT_LT(std::max({a, b, cc}), mesh->vertices.size()) << name;
            const Vector3 face =
                glm::cross(mesh->vertices[b] - mesh->vertices[a], mesh->vertices[cc] - mesh->vertices[a]);
            // Clockwise from the front: the face's cross product points out, along the normals.
            wrong += glm::dot(face, mesh->normals[a]) <= 0.0f;
            // Solids: every normal points away from the middle.
            if (c.type != PrimitiveType::Plane && c.type != PrimitiveType::Quad)
                wrong += glm::dot(mesh->normals[a], mesh->vertices[a]) <= 0.0f;
        }
        EXPECT_EQ(wrong, 0) << name;
    }
    EXPECT_EQ(Mesh::Primitive(PrimitiveType::Quad)->normals[0], Vector3(0, 0, -1))
        << "faces a camera looking along +Z";
}

TEST(Mesh, NamedMeshesAndRendererBounds) {
    Runtime rt;
    testing_support::LogCapture log;
    auto* r = GameObject::Create("ship")->AddComponent<MeshRenderer>();
    r->SetMesh("models/ship");
    EXPECT_EQ(r->mesh(), nullptr) << "not loaded (headless)";
    EXPECT_EQ(r->bounds().center, Vector3(0.0f));

    auto model = std::make_shared<Mesh>(*Mesh::Primitive(PrimitiveType::Box));
    ASSERT_TRUE(Mesh::Register("models/ship", model));
    EXPECT_EQ(r->mesh(), model.get()) << "found once registered";
    EXPECT_FALSE(Mesh::Register("sphere", model));
    EXPECT_TRUE(log.HasError("Cannot register a mesh as 'sphere': that is a built-in primitive"));

    r->SetMesh(PrimitiveType::Box);
    r->transform().SetPosition({1, 2, 3});
    r->transform().SetEulerAngles({0, 45, 0});
    r->transform().SetLocalScale({2, 1, 1});
    const Bounds b = r->bounds();
    EXPECT_TRUE(glm::all(glm::epsilonEqual(b.center, Vector3(1, 2, 3), 1e-5f)));
    // A 2 x 1 x 1 box turned 45 degrees spans (2 + 1) / sqrt(2) across x and z.
    EXPECT_NEAR(b.size().x, 3.0f / std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(b.size().y, 1.0f, 1e-5f);
    EXPECT_NEAR(b.size().z, 3.0f / std::sqrt(2.0f), 1e-4f);
}
