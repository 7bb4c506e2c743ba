#include <gtest/gtest.h>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {
enum class Mode { Off = 0, On_Now = 2 };

// Prints each field as name=kind, to check that Field() reaches the right view.
struct Kinds : FieldVisitor {
    std::string out;
    void Put(std::string_view n, const char* k) { out += std::string(n) + "=" + k + " "; }
    void Visit(std::string_view n, bool&) override { Put(n, "bool"); }
    void Visit(std::string_view n, int&) override { Put(n, "int"); }
    void Visit(std::string_view n, float&) override { Put(n, "float"); }
    void Visit(std::string_view n, std::string&) override { Put(n, "string"); }
    void Visit(std::string_view n, glm::vec2&) override { Put(n, "vec2"); }
    void Visit(std::string_view n, glm::vec3&) override { Put(n, "vec3"); }
    void Visit(std::string_view n, glm::vec4&) override { Put(n, "vec4"); }
    void Visit(std::string_view n, glm::quat&) override { Put(n, "quat"); }
    void VisitEnum(std::string_view n, const EnumField& f) override {
        Put(n, "enum");
        f.set(f.value, f.names.back().second);
    }
    void VisitRef(std::string_view n, const RefField& f) override { Put(n, f.typeName.data()); }
    void VisitRecord(std::string_view n, const RecordField& f) override {
        Put(n, "{");
        f.visit(f.record, *this);
        Put("", "}");
    }
    void VisitArray(std::string_view n, const ArrayField& f) override {
        Put(n, "[");
        f.resize(f.array, 2);
        for (size_t i = 0; i < f.size(f.array); ++i) f.element(f.array, i, *this);
        Put("", "]");
    }
};

struct Node {
    float speed = 1;
    Ref<Transform> target;
    void VisitFields(FieldVisitor& v) {
        v.Field("speed", speed);
        v.Field("target", target);
    }
};

struct Sample {
    Mode mode = Mode::Off;
    std::vector<Node> nodes;
    std::array<int, 3> fixed{};
    Ref<GameObject> prefab;
    void VisitFields(FieldVisitor& v) {
        v.Field("mode", mode);
        v.Field("nodes", nodes);
        v.Field("fixed", fixed);
        v.Field("prefab", prefab);
    }
};
}  // namespace

template <>
struct engine::EnumInfo<Mode> {
    static constexpr std::pair<std::string_view, int> entries[] = {{"Off", 0}, {"On_Now", 2}};
};

TEST(FieldVisitor, FieldPicksTheViewForEachType) {
    Sample s;
    Kinds k;
    s.VisitFields(k);
    EXPECT_EQ(k.out,
              "mode=enum nodes=[ ={ speed=float target=Transform =} ={ speed=float target=Transform =} =] "
              "fixed=[ =int =int =int =] prefab=GameObject ");
    EXPECT_EQ(s.mode, Mode::On_Now);
    EXPECT_EQ(s.nodes.size(), 2u);
}

TEST(FieldVisitor, RefAcceptsOnlyItsType) {
    Runtime rt;
    GameObject* o = GameObject::Create("o");
    Ref<Transform> t;
    EXPECT_TRUE(t.SetFromObject(&o->transform()));
    EXPECT_EQ(t.Get(), &o->transform());
    EXPECT_FALSE(t.SetFromObject(o));
    EXPECT_FALSE(t);
}
