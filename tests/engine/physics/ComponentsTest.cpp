// Content files place colliders and bodies by their type names and field names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"

using namespace engine;

namespace {

struct FieldNames : FieldVisitor {
    std::vector<std::string> names;
    void Add(std::string_view n) { names.emplace_back(n); }
    void Visit(std::string_view n, bool&) override { Add(n); }
    void Visit(std::string_view n, int&) override { Add(n); }
    void Visit(std::string_view n, float&) override { Add(n); }
    void Visit(std::string_view n, std::string&) override { Add(n); }
    void Visit(std::string_view n, glm::vec2&) override { Add(n); }
    void Visit(std::string_view n, glm::vec3&) override { Add(n); }
    void Visit(std::string_view n, glm::vec4&) override { Add(n); }
    void Visit(std::string_view n, glm::quat&) override { Add(n); }
    void VisitEnum(std::string_view n, const EnumField&) override { Add(n); }
    void VisitRef(std::string_view n, const RefField&) override { Add(n); }
    void VisitRecord(std::string_view n, const RecordField&) override { Add(n); }
    void VisitArray(std::string_view n, const ArrayField&) override { Add(n); }
};

}  // namespace

TEST(PhysicsComponentsTest, RegisteredWithTheirFields) {
    struct Case {
        const char* type;
        std::vector<std::string> fields;
    } cases[] = {
        {"BoxCollider", {"isTrigger", "center", "size"}},
        {"SphereCollider", {"isTrigger", "center", "radius"}},
        {"CapsuleCollider", {"isTrigger", "center", "radius", "height", "direction"}},
        {"Rigidbody", {"mass", "useGravity", "isKinematic"}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Component> component = ComponentRegistry::Create(c.type);
        ASSERT_TRUE(component) << c.type;
        EXPECT_EQ(component->TypeName(), c.type);
        FieldNames names;
        component->VisitFields(names);
        EXPECT_EQ(names.names, c.fields) << c.type;
    }
}
