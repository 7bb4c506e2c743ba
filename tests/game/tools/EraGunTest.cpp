/*
 * Checks two guns, a boomerang launcher and a lightning staff, from the shot to its effect on
 * people and objects. BoomerWorld and StaffWorld each build prefabs in a separate Templates scene,
 * hand them to the gun, register it as the level's gun and set the Shooting mode. The tests place
 * a target, call StartShooting and step through the flight, bounces or cloud by converting seconds
 * to frames. Projectiles, clouds and bodies destroy themselves, so they are watched through Refs,
 * which turn false when the object is gone.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "game/characters/PeopleWorld.h"
#include "game/characters/ShootableObject.h"
#include "game/tools/GunBoomer.h"
#include "game/tools/GunEgypt.h"
#include "game/tools/LazerScript.h"
#include "game/tools/LightningCloud.h"
#include "game/tools/ToolWorld.h"

using namespace tools_test;
using engine::Vector3;
using game::CharacterAnim;
using game::Constants;
using game::GameControl;
using game::GameMode;
using game::InsideType;

namespace {

// An action level with a boomerang launcher at the origin looking along +Z, its big wheel at the
// gun's origin and boomerangs that appear right on it.
struct BoomerWorld : ToolWorld {
    game::GunBoomer* gun = nullptr;
    engine::GameObject* wheel = nullptr;

    BoomerWorld() : ToolWorld(true) {
        engine::Scene* templates = w.rt.CreateScene("Templates", -1, true);
        auto* prefab = engine::GameObject::Create("Boomerang", nullptr, templates);
        auto* b = prefab->AddComponent<game::Boomerang>();
        // With both offsets at zero a boomerang starts at the origin, so a target's distance is
        // also the length of the flight.
        b->boomerStartOffset = b->boomerSpawnOffset = Vector3(0.0f);
        auto* poof = engine::GameObject::Create("Poof", &prefab->transform(), templates);
        // Starts inactive, so finding it active later shows that the puff was set off.
        poof->SetActive(false);
        b->poofParticles = poof;

        auto* go = engine::GameObject::Create("Launcher");
        gun = go->AddComponent<game::GunBoomer>();
        wheel = engine::GameObject::Create("Big Wheel", &go->transform());
        gun->bigSpinner = wheel;
        gun->littleSpinner = engine::GameObject::Create("Little Wheel", &go->transform());
        gun->boomerangPrefab = prefab;
        // Both rebound curves are flat at zero, which keeps the bounces from adding any offset of
        // their own.
        gun->reboundXCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 0.0f);
        gun->reboundYCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 0.0f);
        w.level->levelGun = gun;
        // Plays finds sounds by these names, which lets the tests count small hits apart from the
        // final large one.
        sounds->woodBulletSmallFX = game::AudioClipInfo(engine::AudioClipLibrary::Declare("woodSmall", 0.1f));
        sounds->woodBulletLargeFX = game::AudioClipInfo(engine::AudioClipLibrary::Declare("woodLarge", 0.1f));
        GameControl::SetMode(GameMode::Shooting);
        // Wielding and one frame are needed before shooting: the tests expect a loaded boomerang
        // right after construction.
        gun->Wield(true);
        Step();
    }
    void Seconds(double s) { Step(Frames(s)); }
};

people_test::Person Target(InsideType type, const Vector3& at, int hitpoints = 1) {
    people_test::Person p = people_test::MakePerson("Target", type);
    p.c->hitpoints = hitpoints;
    p.go().transform().SetPosition(at);
    return p;
}

}  // namespace

TEST(GunBoomer, ThrowFliesAtTheLargerOfMinSpeedAndTheApproachSpeed) {
    struct Case {
        float distance;
        double arrival;  // seconds
    };
    // An approach of 0.25 s needs 2 units/s for 0.5 units, which is below the minimum of 4, so the
    // flight takes 0.5 / 4 = 0.125 s. For 3 units it needs 12 units/s, so that speed wins and the
    // flight takes 0.25 s.
    for (const Case c : {Case{0.5f, 0.125}, Case{3.0f, 0.25}}) {
        SCOPED_TRACE(c.distance);
        BoomerWorld t;
        // Kept from before the shot, because the gun puts a new boomerang in loadedProjectile when
        // it fires.
        engine::Ref<game::Boomerang> loaded = t.gun->loadedProjectile;
        ASSERT_TRUE(loaded);
        t.gun->StartShooting(Vector3(0.0f, 0.0f, c.distance));
        EXPECT_TRUE(loaded->spinning);
        EXPECT_EQ(loaded->transform().parent(), nullptr);
        EXPECT_NE(t.gun->loadedProjectile.Get(), loaded.Get());  // reloaded at once
        // Two frames short of the arrival it must still be flying; the two steps after the checks
        // bring it in.
        t.Step(ToolWorld::Frames(c.arrival) - 2);
        EXPECT_FALSE(loaded->remove);
        EXPECT_LT(loaded->transform().position().z, c.distance);
        t.Step(2);
        EXPECT_TRUE(loaded->remove);  // a miss ends with the puff where it arrived
        EXPECT_FLOAT_EQ(loaded->transform().position().z, c.distance);
        EXPECT_TRUE(loaded->poofParticles->activeSelf());
        t.Seconds(0.6);
        EXPECT_FALSE(loaded);
    }
}

TEST(GunBoomer, WheelsWaitForTheReleaseAngleAndStowingKeepsThemStopped) {
    for (const bool stowFirst : {false, true}) {
        SCOPED_TRACE(stowFirst);
        BoomerWorld t;
        // Holding the wheel here keeps both shots in the queue, with the wheels driven at firing
        // speed.
        t.wheel->transform().SetLocalRotation(engine::Euler(60.0f, 0.0f, 0.0f));  // past the release angle
        t.gun->StartShooting(Vector3(0, 0, 2));
        t.gun->StartShooting(Vector3(0, 0, 2));
        t.Step(3);
        EXPECT_EQ(t.gun->boomerangsQueued, 2);
        EXPECT_EQ(t.gun->spinTargetSpeed, t.gun->spinFiringSpeed);
        if (stowFirst) {
            engine::Ref<game::Boomerang> loaded = t.gun->loadedProjectile;
            t.gun->Wield(false);
            // Stowing discards the boomerang that is still loaded.
            EXPECT_TRUE(loaded->remove);
        }
        // Back inside the release range, the queue must be empty after one frame. The wheels then
        // aim for idle speed, or for a standstill if the gun was stowed.
        t.wheel->transform().SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
        t.Step();
        EXPECT_EQ(t.gun->boomerangsQueued, 0);
        EXPECT_EQ(t.gun->spinTargetSpeed, stowFirst ? Vector3(0.0f) : t.gun->idleSpinSpeed);
    }
}

TEST(GunBoomer, FourBouncesAlternateThenTheKnockBackDeath) {
    BoomerWorld t;
    people_test::Person p = Target(InsideType::Alien, {0, 0, 3});
    t.Step(2);
    t.gun->StartShooting(p.c);
    EXPECT_EQ(GameControl::CurrentMode(), GameMode::StopControls);  // the last alien is counted
    EXPECT_TRUE(t.gun->trackingTarget);
    // 3 units take 0.25 s; the extra frame makes sure that the first bounce has begun.
    t.Step(ToolWorld::Frames(0.25) + 1);  // the flight of 3 units
    std::vector<int> anims;
    std::vector<int> insideLayers;
    for (int bounce = 0; bounce < 4; ++bounce) {
        // Samples three frames into a bounce and then steps the rest of its 15 frames, so every
        // pass of the loop starts at the same point of the next bounce.
        t.Step(3);
        anims.push_back(p.outside.anim->GetInteger(Constants::animAnimIntID));
        insideLayers.push_back(p.inside.mesh->layer());
        t.Step(ToolWorld::Frames(0.25) - 3);
    }
    EXPECT_EQ(anims, (std::vector<int>{
                         int(CharacterAnim::Boomerang_Bang_Mirror), int(CharacterAnim::Boomerang_Bang),
                         int(CharacterAnim::Boomerang_Bang_Mirror), int(CharacterAnim::Boomerang_Bang)}));
    // The inside flickers along with the bounces: shown on the first and third, hidden on the
    // second and fourth.
    EXPECT_EQ(insideLayers, (std::vector<int>{Constants::layerShow, Constants::layerHide,
                                              Constants::layerShow, Constants::layerHide}));
    EXPECT_EQ(t.Plays("woodSmall"), 4);
    t.Step(3);
    EXPECT_EQ(t.Plays("woodLarge"), 1);
    // The knock-back and the large hit sound come just after the fourth bounce, and by then the
    // gun has stopped tracking.
    EXPECT_EQ(p.outside.anim->GetInteger(Constants::animAnimIntID), int(CharacterAnim::Knock_Back));
    EXPECT_FALSE(t.gun->trackingTarget);
    engine::Ref<engine::GameObject> body = &p.go();
    t.Seconds(2.5 + 0.5 + 0.7);
    EXPECT_FALSE(body);
}

TEST(GunBoomer, AnInfectedHeadLosesItsParasiteAndIsCured) {
    BoomerWorld t;
    people_test::Person p = Target(InsideType::Infected_Head, {0, 0, 2});
    game::Parasite* parasite = people_test::AddParasite(p);
    const engine::Ref<engine::GameObject> parasiteGO = &parasite->gameObject();
    t.Step(2);
    t.gun->StartShooting(p.c);
    // The gun aims at the parasite and not at the person who was passed in.
    EXPECT_EQ(t.gun->pointGunAtGO.Get(), parasiteGO.Get());
    // 0.1 s past the flight is still within the first bounce, so the parasite must come loose at
    // the hit and not at the end.
    t.Seconds(0.25 + 0.1);
    EXPECT_EQ(parasite->transform().parent(), nullptr);  // pinned beside the person, shown to all
    EXPECT_EQ(parasite->meshGOs[0]->layer(), Constants::layerShow);
    // Four bounces of 0.25 s make the first second; the other leaves time for the parasite to be
    // destroyed.
    t.Seconds(1.0 + 1.0);
    EXPECT_FALSE(parasiteGO);
    EXPECT_FALSE(p.inside.body->parasite);
    EXPECT_NE(p.c->currentStatus, game::CharacterStatus::Dead);
}

TEST(GunBoomer, AnObjectOnlyLosesAHitPointAfterTheBounces) {
    for (const int hp : {2, 1}) {
        SCOPED_TRACE(hp);
        BoomerWorld t;
        auto* go = engine::GameObject::Create("Jammer");
        auto* object = go->AddComponent<game::ShootableObject>();
        object->hp = hp;
        go->transform().SetPosition({0, 0, 1});
        const engine::Ref<game::ShootableObject> ref = object;
        t.Step();
        t.gun->StartShooting(object);
        // The hit point is due after 0.25 s of flight and 4 * 0.25 s of bounces, at 1.25 s. This
        // stops at 1.15 s, with hp still untouched, and the next step goes on to 1.35 s.
        t.Seconds(0.25 + 1.0 - 0.1);
        EXPECT_EQ(object->hp, hp);
        t.Seconds(0.2);
        if (hp == 1) {
            // At zero hit points the object is destroyed, so it is checked through ref and not
            // through the raw pointer.
            t.Step();
            EXPECT_FALSE(ref);
        } else {
            EXPECT_EQ(object->hp, hp - 1);
            EXPECT_FALSE(object->isBeingShot);  // its own shot sequence never ran
        }
    }
}

namespace {

struct StaffWorld : ToolWorld {
    game::GunEgypt* staff = nullptr;

    StaffWorld() : ToolWorld(true) {
        engine::Scene* templates = w.rt.CreateScene("Templates", -1, true);
        auto* beam = engine::GameObject::Create("Beam", nullptr, templates);
        beam->AddComponent<game::LazerScript>();
        auto* cloud = engine::GameObject::Create("Cloud", nullptr, templates);
        auto* lc = cloud->AddComponent<game::LightningCloud>();
        auto* body = engine::GameObject::Create("Cloud Body", &cloud->transform(), templates);
        // The cloud body and the bolt start inactive, so the test can see the bolt being switched
        // on.
        body->SetActive(false);
        lc->cloudGO = body;
        auto* bolt = engine::GameObject::Create("Bolt", &cloud->transform(), templates);
        bolt->SetActive(false);
        lc->lightningParticleGOs = {bolt};

        auto* go = engine::GameObject::Create("Staff");
        // Inactive while the prefabs are assigned, so they are in place when activation starts the
        // staff up.
        go->SetActive(false);
        staff = go->AddComponent<game::GunEgypt>();
        staff->lazerPrefab = beam;
        staff->cloudPrefab = cloud;
        go->SetActive(true);
        w.level->levelGun = staff;
        GameControl::SetMode(GameMode::Shooting);
        Step();
    }
    // Returns the first cloud in the active scene that is not being destroyed, or null. The prefab
    // is in the Templates scene and so is not found.
    game::LightningCloud* Cloud() const {
        for (const auto& o : w.rt.activeScene()->objects())
            if (auto* c = o->GetComponent<game::LightningCloud>(); c && !o->IsDestroying()) return c;
        return nullptr;
    }
};

}  // namespace

TEST(GunEgypt, EveryShotCallsACloudAboveAndTheStaffTracksIt) {
    StaffWorld t;
    people_test::Person p = Target(InsideType::Alien, {0, 0, 4});
    t.Step(2);
    t.staff->StartShooting(p.c);
    // Looked up before any step: the shot itself creates the cloud, 3 units above the person.
    game::LightningCloud* cloud = t.Cloud();
    ASSERT_NE(cloud, nullptr);
    EXPECT_TRUE(Near(cloud->transform().position(), Vector3(0, 3, 4)));
    // Aimed at the cloud's place over the person (who shakes a little in the zap).
    EXPECT_TRUE(Near(t.staff->pointGunAtLast, Vector3(0, 3, 4), 0.05f));
    // From the origin to (0, 3, 4) the distance is 5, so the staff must point along (0, 0.6, 0.8).
    EXPECT_TRUE(Near(t.staff->transform().forward(), glm::normalize(Vector3(0, 3, 4)), 0.01f));
    EXPECT_TRUE(t.staff->lazerScript->firing());
    const engine::Ref<engine::GameObject> cloudGO = &cloud->gameObject();
    // The bolt is on by 0.25 s after the shot, when the cloud body has a scale of 0.3.
    t.Step(ToolWorld::Frames(0.25) + 1);
    EXPECT_TRUE(cloud->lightningParticleGOs[0]->activeSelf());
    EXPECT_TRUE(Near(cloud->cloudGO->transform().localScale(), Vector3(0.3f)));
    t.Step(ToolWorld::Frames(1.2 + 0.25 + 0.05));
    EXPECT_FALSE(cloudGO);
}

TEST(GunEgypt, AnObjectGetsACloudAndLosesAHitPointAfterItsShot) {
    StaffWorld t;
    auto* go = engine::GameObject::Create("Jammer");
    auto* object = go->AddComponent<game::ShootableObject>();
    object->hp = 2;
    go->transform().SetPosition({1, 0, 4});
    t.Step();
    t.staff->StartShooting(object);
    ASSERT_NE(t.Cloud(), nullptr);
    EXPECT_TRUE(Near(t.Cloud()->transform().position(), Vector3(1, 3, 4)));
    // The aim adds the object's shootOffset, while the cloud itself sits straight above the
    // object.
    EXPECT_TRUE(Near(t.staff->pointGunAtLast, Vector3(1, 3, 4) + object->shootOffset));
    EXPECT_TRUE(object->isBeingShot);  // the staff runs the object's own shot
    // The hit point goes when the object's own shot has run for about 1 s, not when the staff
    // fires.
    t.Step(ToolWorld::Frames(1.0) + 2);
    EXPECT_EQ(object->hp, 1);
}
