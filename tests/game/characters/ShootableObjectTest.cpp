#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/characters/FaceControl.h"
#include "game/characters/Jammer.h"
#include "game/characters/PeopleWorld.h"
#include "game/characters/ScanMaterial.h"
#include "game/characters/ZapAltAnimation.h"
#include "support/LogCapture.h"

using namespace game_test;
using namespace people_test;
using game::Constants;

namespace {

struct Target {
    game::ShootableObject* object = nullptr;
    game::Zappable* zappable = nullptr;
    engine::GameObject* explosion = nullptr;
    game::ZapAltAnimation* wobble = nullptr;
};

template <typename T = game::ShootableObject>
Target MakeTarget(engine::Transform* parent = nullptr) {
    Target t;
    auto* go = engine::GameObject::Create("Machine", parent);
    go->HoldLifecycle(true);
    t.object = go->AddComponent<T>();
    auto* hit = engine::GameObject::Create("Hit", &go->transform());
    t.zappable = hit->AddComponent<game::Zappable>();
    t.zappable->coll = hit->AddComponent<engine::SphereCollider>();
    t.object->zappables = {t.zappable};
    t.explosion = engine::GameObject::Create("Boom", &go->transform());
    t.explosion->SetActive(false);
    t.object->explosions = {t.explosion, nullptr};
    t.wobble = go->AddComponent<game::ZapAltAnimation>();
    t.wobble->zapCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    t.object->zapAltAnim = t.wobble;
    go->HoldLifecycle(false);
    return t;
}

}  // namespace

TEST(ShootableObject, RegistersItsZappablesWithItsSection) {
    LevelWorld w(false, 2);
    Target t = MakeTarget();
    t.object->mySection = 1;
    w.Step(2);
    ASSERT_EQ(w.level->sections[1].shootableObjectList.size(), 1u);
    const auto& entry = w.level->sections[1].shootableObjectList[0];
    EXPECT_EQ(entry.shootableObject.Get(), t.object);
    ASSERT_EQ(entry.colliders.size(), 1u);
    EXPECT_EQ(entry.colliders[0].Get(), &t.zappable->gameObject());
    EXPECT_EQ(t.zappable->gameObject().layer(), Constants::layerZappable);
    EXPECT_TRUE(t.zappable->coll->isTrigger);
}

TEST(ShootableObject, AnEmptyZappableEntryIsAContentErrorAndTheRestRegister) {
    LevelWorld w;
    Target t = MakeTarget();
    t.object->zappables.insert(t.object->zappables.begin(), nullptr);
    testing_support::LogCapture log;
    w.Step(2);
    EXPECT_TRUE(log.HasError("Machine: empty entry in zappables"));
    ASSERT_EQ(w.level->sections[0].shootableObjectList.size(), 1u);
    EXPECT_EQ(w.level->sections[0].shootableObjectList[0].colliders.size(), 1u);
}

TEST(ShootableObject, ShotsUntilTheLastOneCountDownThenItGoes) {
    LevelWorld w(false, 2);
    w.Step();
    game::GameControl::SetMode(game::GameMode::Scanning);
    auto* lastShot = engine::GameObject::Create("T")->AddComponent<CountingTrigger>();
    auto* death = engine::GameObject::Create("T")->AddComponent<CountingTrigger>();
    Target t = MakeTarget();
    t.object->countsAsEnemy = true;
    t.object->hp = 2;
    t.object->interactOnBeingShot = {game::InteractPlayer(lastShot, 0, false)};
    t.object->interactOnDeath = {game::InteractPlayer(death, 0, false)};
    w.Step();
    const engine::Ref<game::ShootableObject> ref = t.object;

    EXPECT_FLOAT_EQ(t.object->ShootObject(), 1.0f);
    EXPECT_FLOAT_EQ(t.object->ShootObject(), 0.0f);  // already being shot
    EXPECT_TRUE(t.object->isBeingShot);
    EXPECT_TRUE(t.explosion->activeSelf());
    EXPECT_EQ(t.explosion->transform().parent(), nullptr);  // no parent: the scene root
    EXPECT_TRUE(t.wobble->animating);
    EXPECT_EQ(lastShot->triggered, 0);
    EXPECT_EQ(w.level->CountAliensLeft(true), 1);
    w.Step(61);
    EXPECT_FALSE(t.wobble->animating);
    t.object->RemoveHP();
    EXPECT_EQ(t.object->hp, 1);
    EXPECT_FALSE(t.object->isBeingShot);
    EXPECT_FALSE(t.object->isDestroyed);

    EXPECT_FLOAT_EQ(t.object->ShootObject(), 1.0f);  // the last shot
    EXPECT_EQ(lastShot->triggered, 1);
    EXPECT_EQ(w.level->CountAliensLeft(true), 0);
    w.Step(61);
    t.object->RemoveHP();
    EXPECT_EQ(death->triggered, 1);
    EXPECT_TRUE(t.object->isDestroyed);
    EXPECT_EQ(w.level->currentSection(), 1);
    w.Step();
    EXPECT_FALSE(ref);
}

TEST(ShootableObject, ExplosionsMoveToTheObjectsParent) {
    LevelWorld w;
    auto* stand = engine::GameObject::Create("Stand");
    Target t = MakeTarget(&stand->transform());
    w.Step(2);
    t.object->ShootObject();
    EXPECT_EQ(t.explosion->transform().parent(), &stand->transform());
}

TEST(ShootableObject, InvulnerableOrDestroyedObjectsCannotBeShot) {
    for (int c = 0; c < 2; ++c) {
        LevelWorld w;
        Target t = MakeTarget();
        (c == 0 ? t.object->isInvulnerable : t.object->isDestroyed) = true;
        w.Step(2);
        EXPECT_FLOAT_EQ(t.object->ShootObject(), 0.0f);
        EXPECT_FALSE(t.object->isBeingShot);
        EXPECT_FALSE(t.explosion->activeSelf());
    }
}

TEST(Jammer, OnlyTheLastHitPointStartsTheShotAndStopsTheJamming) {
    struct Case {
        const char* name;
        int hp;
        bool jamming, invulnerable;
        float seconds;
        int hpAfter;
    };
    const Case cases[] = {
        {"one hit point", 1, true, false, 1.0f, 0},
        {"two hit points", 2, true, false, 0.0f, 1},
        {"not jamming", 1, false, false, 0.0f, 1},
        {"invulnerable", 1, true, true, 0.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelWorld w;
        Target t = MakeTarget<game::Jammer>();
        auto* jammer = static_cast<game::Jammer*>(t.object);
        EXPECT_TRUE(jammer->isJamming);  // the default
        auto* particles =
            engine::GameObject::Create("Jam", &jammer->transform())->AddComponent<engine::ParticleSystem>();
        jammer->jamParticles = particles;
        jammer->hp = c.hp;
        jammer->isJamming = c.jamming;
        jammer->isInvulnerable = c.invulnerable;
        w.Step(2);
        particles->Play();
        EXPECT_FLOAT_EQ(jammer->ShootObject(), c.seconds);
        EXPECT_EQ(jammer->hp, c.hpAfter);
        EXPECT_EQ(jammer->isBeingShot, c.seconds > 0);
        EXPECT_EQ(particles->isPlaying(), c.seconds == 0);
        if (c.seconds > 0) {  // the gun's RemoveHP takes it below zero and destroys it
            w.Step(61);
            jammer->RemoveHP();
            EXPECT_TRUE(jammer->isDestroyed);
            EXPECT_EQ(jammer->hp, -1);
        }
    }
}

TEST(ZapAltAnimation, StartedTwiceItRunsOnceAndStoppingRestoresTheStartScale) {
    engine::Runtime rt;
    auto* go = engine::GameObject::Create("Body");
    go->transform().SetLocalScale({2, 2, 2});
    auto* wobble = go->AddComponent<game::ZapAltAnimation>();
    wobble->zapCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    wobble->lerpRange = {0.5f, 0.5f};  // 30 frames a pulse
    wobble->zapMultiplier = {1.5f, 1.5f};
    wobble->Animate();
    wobble->Animate();
    EXPECT_EQ(rt.routines().RunningCount(), 1u);
    for (int i = 0; i < 14; ++i) rt.Step(1.0 / 60);
    // The first step lands before any frame time has passed: 14 of 30 steps in.
    EXPECT_NEAR(go->transform().localScale().x, 2.0f + 14.0f / 30.0f, 1e-3f);
    wobble->StopAnimate();
    for (int i = 0; i < 10; ++i) rt.Step(1.0 / 60);
    EXPECT_GT(go->transform().localScale().x, 2.5f);  // the pulse finishes
    for (int i = 0; i < 8; ++i) rt.Step(1.0 / 60);
    EXPECT_EQ(go->transform().localScale(), glm::vec3(2, 2, 2));
    wobble->Animate();  // can start again once over
    EXPECT_TRUE(wobble->animating);
    rt.Step(1.0 / 60);
    EXPECT_NE(go->transform().localScale(), glm::vec3(2, 2, 2));
}

TEST(Zappable, WithoutAColliderItStaysInertAndDisablingKeepsTheLayer) {
    engine::Runtime rt;
    auto* inert = engine::GameObject::Create("Inert")->AddComponent<game::Zappable>();
    inert->InitZappable();
    EXPECT_EQ(inert->gameObject().layer(), 0);
    inert->DisableZappable();

    auto* go = engine::GameObject::Create("Hit");
    auto* z = go->AddComponent<game::Zappable>();
    z->coll = go->AddComponent<engine::SphereCollider>();
    z->coll->SetEnabled(false);
    z->InitZappable();
    EXPECT_TRUE(z->coll->enabled());
    z->DisableZappable();
    EXPECT_FALSE(z->coll->enabled());
    EXPECT_EQ(go->layer(), Constants::layerZappable);
}

TEST(CharacterBody, ZappablesTurnOnOnlyOnceTheOwnerIsKnownAndTalkingReachesIt) {
    LevelWorld w;
    Body b = MakeBody("Body", nullptr);
    b.body->zappables.push_back(nullptr);  // empty entries are skipped
    b.zappable->coll->SetEnabled(false);
    b.body->EnableZappableColliders(true);
    EXPECT_FALSE(b.zappable->coll->enabled());
    b.body->StartTalking(1);  // no owner: nothing

    Person p = MakePerson("P", InsideType::Human, -1);
    auto* faceGO = engine::GameObject::Create("Face", &b.body->transform());
    faceGO->AddComponent<engine::MeshRenderer>();
    b.body->face = faceGO->AddComponent<game::FaceControl>();
    p.c->myOutside = b.body;
    b.body->SetCharacter(p.c);
    b.body->EnableZappableColliders(true);
    EXPECT_TRUE(b.zappable->coll->enabled());
    b.body->StartTalking(1);
    EXPECT_TRUE(b.body->face->talking);
    b.body->StartTalking(0);
    EXPECT_FALSE(b.body->face->talking);
    p.c->SetCurrentStatus(CharacterStatus::Dead);
    b.body->StartTalking(1);  // the dead do not talk unless a script says so
    EXPECT_FALSE(b.body->face->talking);
    p.c->StartStopTalking(true, true);
    EXPECT_TRUE(b.body->face->talking);
}

TEST(ScanMaterial, RemindsTheAuthorToRemoveIt) {
    engine::Runtime rt;
    testing_support::LogCapture log;
    auto* go = engine::GameObject::Create("Old");
    go->AddComponent<game::ScanMaterial>();
    EXPECT_TRUE(log.HasInfo(fmt::format("Remove ScanMaterial script from Old : {0}", go->Id().index)));
}
