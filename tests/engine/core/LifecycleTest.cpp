#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Probe.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

using namespace engine;
using testing::ElementsAre;
using testing_support::Journal;
using testing_support::Probe;

namespace {
constexpr double kStep = 1.0 / 60.0;

struct LifecycleTest : ::testing::Test {
    Runtime rt;
    Journal j;
};
}  // namespace

TEST_F(LifecycleTest, FrameOrderForAnObjectCreatedBeforeTheFirstFrame) {
    GameObject* o = GameObject::Create("a");
    o->AddComponent<Probe>(j, "a");
    rt.Step(kStep);
    EXPECT_THAT(j.lines,
                ElementsAre("a.Awake@0", "a.OnEnable@0", "a.Start@1", "a.Update@1", "a.LateUpdate@1"));
}

namespace {
struct Spawner : Behaviour {
    ENGINE_COMPONENT(Spawner)
    Journal* j = nullptr;
    void Update() override {
        if (Time::frameCount() == 1) GameObject::Create("late")->AddComponent<Probe>(*j, "late");
    }
};
}  // namespace

TEST_F(LifecycleTest, ObjectCreatedDuringAFrameStartsOnTheNext) {
    GameObject::Create("s")->AddComponent<Spawner>()->j = &j;
    rt.Step(kStep);
    rt.Step(kStep);
    EXPECT_THAT(j.lines, ElementsAre("late.Awake@1", "late.OnEnable@1", "late.Start@2", "late.Update@2",
                                     "late.LateUpdate@2"));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
    GameObject* o = GameObject::Create("a");
    o->SetActive(false);
    Probe* p = o->AddComponent<Probe>(j, "a");
    p->SetEnabled(false);
    EXPECT_TRUE(j.lines.empty());
    o->SetActive(true);  // Awake runs even though the behaviour is disabled
    EXPECT_THAT(j.lines, ElementsAre("a.Awake@0"));
    p->SetEnabled(true);
    EXPECT_THAT(j.lines, ElementsAre("a.Awake@0", "a.OnEnable@0"));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesChildrenAndKeepsActiveSelf) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c", &parent->transform());
    child->AddComponent<Probe>(j, "c");
    parent->SetActive(false);
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    EXPECT_THAT(j.lines, ElementsAre("c.Awake@0", "c.OnEnable@0", "c.OnDisable@0", "c.OnEnable@0"));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndTakesChildren) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c", &parent->transform());
    child->AddComponent<Probe>(j, "c");
    Ref<GameObject> parentRef = parent;
    Ref<GameObject> childRef = child;
    Ref<Probe> probeRef = child->GetComponent<Probe>();
    rt.Step(kStep);
    Destroy(parent);
    EXPECT_TRUE(parentRef);  // still there until the frame ends
    rt.Step(kStep);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(j.lines.back(), "c.OnDestroy@2");
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForGameTime) {
    Ref<GameObject> o = GameObject::Create("a");
    Destroy(o.Get(), 0.05);
    for (int f = 1; f <= 2; ++f) {
        rt.Step(kStep);
        EXPECT_TRUE(o) << "frame " << f;
    }
    rt.Step(kStep);  // time 0.05
    EXPECT_FALSE(o);
}

TEST_F(LifecycleTest, RefToARecycledSlotReadsAsMissing) {
    Ref<GameObject> old = GameObject::Create("a");
    Destroy(old.Get());
    rt.Step(kStep);
    GameObject* fresh = GameObject::Create("b");
    EXPECT_FALSE(old);
    EXPECT_EQ(old.Get(), nullptr);
    EXPECT_NE(Ref<GameObject>(fresh).Id(), old.Id());
}

TEST_F(LifecycleTest, UpdateOrderFollowsSceneLoadOrderThenCreation) {
    Scene* first = rt.CreateScene("first");
    Scene* second = rt.CreateScene("second");
    GameObject::Create("b", nullptr, second)->AddComponent<Probe>(j, "b");
    GameObject::Create("a", nullptr, first)->AddComponent<Probe>(j, "a");
    GameObject::Create("c", nullptr, second)->AddComponent<Probe>(j, "c");
    rt.Step(kStep);
    j.lines.clear();
    rt.Step(kStep);
    EXPECT_THAT(j.lines, ElementsAre("a.Update@2", "b.Update@2", "c.Update@2", "a.LateUpdate@2",
                                     "b.LateUpdate@2", "c.LateUpdate@2"));
}

TEST_F(LifecycleTest, UnloadedSceneTakesItsObjects) {
    Scene* s = rt.CreateScene("level", 2);
    GameObject::Create("a", nullptr, s)->AddComponent<Probe>(j, "a");
    Ref<GameObject> a = s->objects().front().get();
    rt.UnloadScene(s);
    rt.Step(kStep);
    EXPECT_FALSE(a);
    EXPECT_EQ(rt.GetSceneByBuildIndex(2), nullptr);
    EXPECT_EQ(j.lines.back(), "a.OnDestroy@1");
}

namespace {
// Has only a LateUpdate, so the runtime leaves it out of the Update list.
struct LateOnly : Behaviour {
    ENGINE_COMPONENT(LateOnly)
    LateOnly(Journal& j, std::string id) : journal(j), id(std::move(id)) {}
    Journal& journal;
    std::string id;
    void LateUpdate() override { journal.Add(id, "LateUpdate"); }
};

// Looks an object up by name while the objects destroyed with it are being removed.
struct FindOnDestroy : Behaviour {
    ENGINE_COMPONENT(FindOnDestroy)
    FindOnDestroy(Journal& j, std::string id) : journal(j), id(std::move(id)) {}
    Journal& journal;
    std::string id;
    void OnDestroy() override {
        GameObject* keep = gameObject().scene()->Find("keep");
        journal.Add(id, keep ? "found keep" : "no keep");
    }
};
}  // namespace

TEST_F(LifecycleTest, UpdateListsKeepCreationOrderAcrossRemovalsAndMoves) {
    Scene* level = rt.CreateScene("level");
    GameObject::Create("x", nullptr, level)->AddComponent<LateOnly>(j, "x");
    std::vector<GameObject*> o;
    for (const char* id : {"a", "b", "c", "d", "e"}) {
        o.push_back(GameObject::Create(id, nullptr, level));
        o.back()->AddComponent<Probe>(j, id);
    }
    GameObject* other = GameObject::Create("other", nullptr, rt.CreateScene("later"));
    rt.Step(kStep);
    Destroy(o[1]);
    Destroy(o[3]->GetComponent<Probe>());
    rt.Step(kStep);
    GameObject::Create("f", nullptr, level)->AddComponent<Probe>(j, "f");
    o[2]->transform().SetParent(&other->transform());  // c goes to the later scene
    rt.Step(kStep);
    j.lines.clear();
    rt.Step(kStep);
    EXPECT_THAT(j.lines, ElementsAre("a.Update@4", "e.Update@4", "f.Update@4", "c.Update@4", "x.LateUpdate@4",
                                     "a.LateUpdate@4", "e.LateUpdate@4", "f.LateUpdate@4", "c.LateUpdate@4"));
    std::vector<std::string> names;
    for (const auto& obj : level->objects()) names.push_back(obj->name());
    EXPECT_THAT(names, ElementsAre("x", "a", "d", "e", "f"));
}

TEST_F(LifecycleTest, RemovingMembersOfAWideTreeKeepsTheRestInOrder) {
    Scene* s = rt.CreateScene("level");
    GameObject* crowd = GameObject::Create("crowd", nullptr, s);
    std::vector<Ref<GameObject>> people;
    for (int i = 0; i < 200; ++i) {
        GameObject* p = GameObject::Create("p" + std::to_string(i), &crowd->transform());
        GameObject::Create("head", &p->transform());
        people.emplace_back(p);
    }
    GameObject* keep = GameObject::Create("keep", nullptr, s);
    people[0]->AddComponent<FindOnDestroy>(j, "p0");
    people[199]->AddComponent<FindOnDestroy>(j, "p199");
    rt.Step(kStep);
    // Some people go alone, then the crowd with everyone left; "keep" is found all along.
    for (int i : {0, 7, 150}) Destroy(people[static_cast<size_t>(i)].Get());
    rt.Step(kStep);
    ASSERT_EQ(crowd->transform().childCount(), 197u);
    EXPECT_EQ(crowd->transform().GetChild(0)->name(), "p1");
    EXPECT_EQ(crowd->transform().GetChild(6)->name(), "p8");
    EXPECT_EQ(s->objects().size(), 1u + 197u * 2u + 1u);
    Destroy(crowd);
    rt.Step(kStep);
    EXPECT_THAT(j.lines, ElementsAre("p0.found keep@2", "p199.found keep@3"));
    ASSERT_EQ(s->objects().size(), 1u);
    EXPECT_EQ(s->objects()[0].get(), keep);
    EXPECT_EQ(s->Find("keep"), keep);
    EXPECT_TRUE(std::none_of(people.begin(), people.end(), [](const Ref<GameObject>& p) { return bool(p); }));
}

#ifndef NDEBUG
TEST(RefDeathTest, DereferencingANullOrDeadRefStopsNamingTheType) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH((void)Ref<GameObject>()->name(), "Ref<engine::GameObject>: dereferenced a null reference");
    EXPECT_DEATH(
        {
            Runtime rt;
            Ref<Probe> gone;
            {
                Journal j;
                GameObject* o = GameObject::Create("o");
                gone = o->AddComponent<Probe>(j, "o");
                Destroy(o);
                rt.Step(kStep);
            }
            (void)(*gone).id;
        },
        "Ref<testing_support::Probe>: dereferenced a dead reference");
}
#endif
