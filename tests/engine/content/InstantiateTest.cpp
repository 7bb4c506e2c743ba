#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ContentFolder.h"
#include "TestComponents.h"
#include "engine/base/MathUtil.h"
#include "engine/content/Content.h"
#include "engine/content/Instantiate.h"
#include "engine/content/ObjectJson.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "support/LogCapture.h"

using namespace engine;
using namespace content_test;
using testing::ElementsAre;
using testing_support::LogCapture;

namespace {

constexpr const char* kGuard = R"({"objects": [
    {"id": "guard", "components": [{"type": "Door", "fields": {
        "hinge": {"object": "arm"}, "pivot": {"object": "arm"}, "light": {"object": "torch"},
        "tag": {"component": "badge"}, "debris": {"template": "t/rock.json"},
        "keys": [{"slot": 1, "holder": {"object": "torch"}, "stops": [{"object": "guard", "component": "Transform"}]},
                 {"slot": 2, "holder": {"template": "t/rock.json"}}]}}]},
    {"id": "arm", "parent": "guard", "position": [0, 1, 0]},
    {"id": "torch", "parent": "arm", "components": [{"type": "Spotlight", "fields": {"target": {"template": "t/guard.json"}}}]},
    {"id": "badge", "parent": "guard", "components": [{"type": "Tag", "id": "badge", "fields": {"text": "B"}}]}
]})";

struct InstantiateTest : ::testing::Test {
    InstantiateTest() {
        Journal().clear();
        folder.Write("t/rock.json", R"({"objects": [{"id": "rock"}]})");
        folder.Write("t/guard.json", kGuard);
    }
    Runtime rt;
    ContentFolder folder;
    Scene* level = rt.CreateScene("level");
};

// The copy's object at a path below its root ("" for the root).
GameObject* At(GameObject* root, std::string_view path) {
    return path.empty() ? root : &root->transform().Find(path)->gameObject();
}

// Every reference of a guard points into `g`, or at the rock template.
void ExpectPointsInto(GameObject* g, GameObject* rock) {
    auto* door = g->GetComponent<Door>();
    GameObject* arm = At(g, "arm");
    GameObject* torch = At(g, "arm/torch");
    EXPECT_EQ(door->hinge.Get(), arm);
    EXPECT_EQ(door->pivot.Get(), &arm->transform());
    EXPECT_EQ(door->light.Get(), torch->GetComponent<Spotlight>());
    EXPECT_EQ(door->tag.Get(), At(g, "badge")->GetComponent<Tag>());
    EXPECT_EQ(door->debris.Get(), rock);
    ASSERT_EQ(door->keys.size(), 2u);
    EXPECT_EQ(door->keys[0].holder.Get(), torch);
    EXPECT_THAT(door->keys[0].stops, ElementsAre(&g->transform()));
    EXPECT_EQ(door->keys[1].holder.Get(), rock);
    EXPECT_EQ(torch->GetComponent<Spotlight>()->target.Get(), g);
}

}  // namespace

TEST_F(InstantiateTest, TemplateCopiedTwiceGivesIndependentCopiesPointingIntoThemselves) {
    GameObject* guard = Content::LoadTemplate("t/guard.json");
    GameObject* rock = Content::LoadTemplate("t/rock.json");
    ASSERT_TRUE(guard && rock);
    GameObject* first = Instantiate(*guard);
    GameObject* second = Instantiate(*guard);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->scene(), level);
    ExpectPointsInto(guard, rock);
    ExpectPointsInto(first, rock);
    ExpectPointsInto(second, rock);
    EXPECT_EQ(At(first, "badge")->GetComponent<Tag>()->text, "B");
    EXPECT_EQ(At(first, "arm")->transform().localPosition(), glm::vec3(0, 1, 0));

    first->GetComponent<Door>()->keys[0].slot = 9;
    At(first, "badge")->GetComponent<Tag>()->text = "changed";
    EXPECT_EQ(second->GetComponent<Door>()->keys[0].slot, 1);
    EXPECT_EQ(guard->GetComponent<Door>()->keys[0].slot, 1);
    EXPECT_EQ(At(second, "badge")->GetComponent<Tag>()->text, "B");
    // The copies' lamps woke; the template's never does.
    EXPECT_THAT(Journal(),
                ElementsAre("torch.Awake@0", "torch.OnEnable@0", "torch.Awake@0", "torch.OnEnable@0"));
}

TEST_F(InstantiateTest, ReferencesOutsideTheCopiedTreeStay) {
    GameObject* outside = GameObject::Create("outside", nullptr, level);
    Lamp* outsideLamp = outside->AddComponent<Lamp>();
    GameObject* root = GameObject::Create("root", nullptr, level);
    GameObject* a = GameObject::Create("a", &root->transform());
    GameObject* b = GameObject::Create("b", &root->transform());
    auto* door = a->AddComponent<Door>();
    door->hinge = b;            // a sibling: inside a copy of root, outside a copy of a
    door->light = outsideLamp;  // never inside
    door->keys.resize(1);
    door->keys[0].holder = root;
    door->keys[0].stops = {&b->transform(), &outside->transform()};

    GameObject* rootCopy = Instantiate(*root);
    ASSERT_NE(rootCopy, nullptr);
    auto* copied = At(rootCopy, "a")->GetComponent<Door>();
    EXPECT_EQ(copied->hinge.Get(), At(rootCopy, "b"));
    EXPECT_EQ(copied->light.Get(), outsideLamp);
    EXPECT_EQ(copied->keys[0].holder.Get(), rootCopy);
    EXPECT_THAT(copied->keys[0].stops, ElementsAre(&At(rootCopy, "b")->transform(), &outside->transform()));

    GameObject* aCopy = Instantiate(*a);
    auto* alone = aCopy->GetComponent<Door>();
    EXPECT_EQ(alone->hinge.Get(), b);
    EXPECT_EQ(alone->light.Get(), outsideLamp);
    EXPECT_EQ(alone->keys[0].holder.Get(), root);
    EXPECT_NE(aCopy, a);
}

TEST_F(InstantiateTest, CopyWakesInTreeOrderWithItsReferencesAlreadySet) {
    folder.Write("t/pair.json", R"({"objects": [
        {"id": "p", "components": [{"type": "Lamp", "fields": {"target": {"object": "q"}}}]},
        {"id": "q", "parent": "p", "components": [{"type": "Lamp", "fields": {"target": {"object": "p"}}}]},
        {"id": "off", "parent": "p", "active": false, "components": [{"type": "Lamp"}]}
    ]})");
    GameObject* t = Content::LoadTemplate("t/pair.json");
    rt.Step(1.0 / 60);
    GameObject* copy = Instantiate(*t);
    EXPECT_THAT(Journal(), ElementsAre("p.Awake@1", "p.OnEnable@1", "q.Awake@1", "q.OnEnable@1"));
    EXPECT_EQ(copy->GetComponent<Lamp>()->targetAtAwake, "q");
    EXPECT_EQ(At(copy, "q")->GetComponent<Lamp>()->target.Get(), copy);
    EXPECT_FALSE(At(copy, "off")->activeSelf());
    rt.Step(1.0 / 60);
    EXPECT_THAT(Journal(), ElementsAre("p.Awake@1", "p.OnEnable@1", "q.Awake@1", "q.OnEnable@1", "p.Start@2",
                                       "q.Start@2"));
}

TEST_F(InstantiateTest, PlacesTheCopyUnderAParentOrAtAWorldPose) {
    GameObject* rock = Content::LoadTemplate("t/rock.json");
    Scene* other = rt.CreateScene("other");
    GameObject* holder = GameObject::Create("holder", nullptr, other);
    holder->transform().SetPosition({10, 0, 0});
    rock->transform().SetLocalPosition({1, 2, 3});

    GameObject* under = Instantiate(*rock, &holder->transform());
    EXPECT_EQ(under->transform().parent(), &holder->transform());
    EXPECT_EQ(under->scene(), other);
    EXPECT_EQ(under->transform().localPosition(), glm::vec3(1, 2, 3));

    const glm::quat turn = Euler(0, 90, 0);
    GameObject* placed = Instantiate(*rock, glm::vec3(0, 5, 0), turn, &holder->transform());
    EXPECT_EQ(placed->transform().position(), glm::vec3(0, 5, 0));
    EXPECT_NEAR(glm::dot(placed->transform().rotation(), turn), 1.0f, 1e-6f);
    EXPECT_EQ(placed->name(), "rock");
}

TEST_F(InstantiateTest, ComponentCopyReturnsTheCopysComponent) {
    GameObject* guard = Content::LoadTemplate("t/guard.json");
    Door* door = Instantiate(*guard->GetComponent<Door>());
    ASSERT_NE(door, nullptr);
    EXPECT_NE(&door->gameObject(), guard);
    EXPECT_EQ(door->hinge.Get(), At(&door->gameObject(), "arm"));
}

namespace {
struct Unlisted : Behaviour {
    ENGINE_COMPONENT(Unlisted)
};
}  // namespace

TEST_F(InstantiateTest, TreeWithAnUnregisteredComponentIsNotCopied) {
    GameObject* root = GameObject::Create("root", nullptr, level);
    GameObject::Create("child", &root->transform())->AddComponent<Unlisted>();
    const size_t objects = level->objects().size();
    LogCapture log;
    EXPECT_EQ(Instantiate(*root), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(
        log.lines[0].text,
        R"(copy of 'root': object 'child', field 'components[0].type': unknown component type "Unlisted")");
    EXPECT_EQ(level->objects().size(), objects);
}

TEST_F(InstantiateTest, ToJsonPrintsTheFileFormat) {
    GameObject* rock = Content::LoadTemplate("t/rock.json");
    GameObject* outside = GameObject::Create("world", nullptr, level);
    GameObject* root = GameObject::Create("Gate", nullptr, level);
    root->SetLayer(4);
    root->transform().SetLocalPosition({0.1f, 0, 0});
    root->transform().SetLocalRotation(Euler(0, 90, 0));
    GameObject* post = GameObject::Create("post", &root->transform());
    post->SetActive(false);
    auto* door = root->AddComponent<Door>();
    door->SetEnabled(false);
    door->state = DoorState::Jammed;
    door->openTime = 0.3f;
    door->hinge = outside;
    door->debris = rock;
    door->tag = post->AddComponent<Tag>();
    post->AddComponent<Lamp>();
    Lamp* second = post->AddComponent<Lamp>();
    second->target = post;
    door->light = second;
    door->pivot = &post->transform();

    // Numbers compare by value: 1 and 1.0 are the same.
    EXPECT_EQ(ToJson(*root), nlohmann::ordered_json::parse(R"({"objects": [
        {"id": "Gate", "layer": 4, "position": [0.1, 0, 0], "rotation": [0, 90, 0], "components": [
            {"type": "Door", "enabled": false, "fields": {
                "locked": false, "count": 3, "openTime": 0.3, "label": "door", "size": [1, 2], "offset": [0, 0, 0],
                "tint": [1, 1, 1, 1], "turn": {"quat": [0, 0, 0, 1]}, "state": "Jammed",
                "hinge": {"outside": "level:world"}, "pivot": {"object": "post", "component": "Transform"},
                "light": {"component": "post/Lamp#2"}, "tag": {"object": "post", "component": "Tag"},
                "debris": {"template": "t/rock.json"}, "keys": [], "pair": [7, 8]}}]},
        {"id": "post", "parent": "Gate", "active": false, "components": [
            {"type": "Tag", "fields": {"text": ""}},
            {"type": "Lamp", "fields": {"brightness": 1, "target": null}},
            {"type": "Lamp", "id": "post/Lamp#2", "fields": {"brightness": 1, "target": {"object": "post"}}}]}
    ]})"));
}

TEST_F(InstantiateTest, PrintedTreeLoadsBackTheSame) {
    GameObject* guard = Content::LoadTemplate("t/guard.json");
    guard->GetComponent<Door>()->turn = Euler(10, 20, 30);
    guard->GetComponent<Door>()->openTime = 1.0f / 3.0f;
    const std::string printed = ToJson(*guard).dump(2);
    folder.Write("t/printed.json", printed);
    GameObject* loaded = Content::LoadTemplate("t/printed.json");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(ToJson(*loaded).dump(2), printed);
    EXPECT_EQ(loaded->GetComponent<Door>()->openTime, 1.0f / 3.0f);
}
