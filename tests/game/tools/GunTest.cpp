/*
 * Fires the laser gun at people, parasites, machines and jammers, and checks the beam, the
 * target's state, the game mode and what is destroyed. The gun world builds a gun from a small
 * hand-made beam template. A test places a target, steps two frames so that the level knows it,
 * shoots, and then steps to chosen moments of the timed sequence that follows. Many checks come
 * straight after the shot, before any frame, because the status, the mode and the aim must change
 * at once. The game mode is shared static state, so tests that read it set it again just before
 * shooting.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/content/Content.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "game/characters/Jammer.h"
#include "game/characters/PeopleWorld.h"
#include "game/characters/Zappable.h"
#include "game/tools/GunLazer.h"
#include "game/tools/LazerScript.h"
#include "game/tools/ToolWorld.h"
#include "support/LogCapture.h"

using namespace tools_test;
using engine::Vector3;
using game::CharacterStatus;
using game::Constants;
using game::GameControl;
using game::GameMode;
using game::InsideType;

namespace {

// A beam template: line, particle beam and an impact effect with its own particles.
engine::GameObject* MakeBeamTemplate(engine::Scene* scene) {
    auto* beam = engine::GameObject::Create("Beam", nullptr, scene);
    auto* script = beam->AddComponent<game::LazerScript>();
    beam->AddComponent<engine::LineRenderer>()->SetSharedMaterial(
        engine::MaterialRef(std::make_shared<engine::Material>("line")));
    auto* particles = beam->AddComponent<engine::ParticleSystem>();
    // Without this the beam's particles could start on their own, before any shot.
    particles->playOnAwake = false;
    particles->SetSharedMaterial(engine::MaterialRef(std::make_shared<engine::Material>("beam")));
    auto* hit = engine::GameObject::Create("Hit", &beam->transform(), scene);
    hit->AddComponent<engine::ParticleSystem>();
    // Only the impact effect is assigned, and its single particle system is why hitPS is expected
    // to hold one entry. The barrel flash stays unset, so the gun must work without it.
    script->hitEffect = hit;
    return beam;
}

// A scan-less action level with a laser gun at the origin looking along +Z.
struct GunWorld : ToolWorld {
    game::GunLazer* laser = nullptr;

    GunWorld() : ToolWorld(true) {
        engine::Scene* templates = w.rt.CreateScene("Templates", -1, true);
        engine::GameObject* beam = MakeBeamTemplate(templates);
        auto* go = engine::GameObject::Create("Laser");
        // The gun looks up its beam when it becomes active, so it stays inactive until the prefab
        // and the barrel offset are set.
        go->SetActive(false);
        laser = go->AddComponent<game::GunLazer>();
        laser->lazerPrefab = beam;
        laser->barrelOffset = 0.3f;
        go->SetActive(true);
        w.level->levelGun = laser;
        GameControl::SetMode(GameMode::Shooting);
        Step();
    }
    // Valid only once the gun has been activated with a template that carries a LazerScript, since
    // the reference is taken without a check.
    game::LazerScript& Beam() { return *laser->lazerScript; }
    void Seconds(double s) { Step(Frames(s)); }
};

// With the default single hit point the first zap is fatal, and a test about survivors passes 2.
// The person is not yet registered on return, so callers step two frames before shooting.
people_test::Person Target(InsideType type, const Vector3& at, int hitpoints = 1) {
    people_test::Person p = people_test::MakePerson("Target", type);
    p.c->hitpoints = hitpoints;
    p.go().transform().SetPosition(at);
    return p;
}

}  // namespace

TEST(LazerBeam, ParticleCountFollowsTheLengthAndTheShotEnds) {
    struct Case {
        float length;
        int particles;
    };
    // One particle covers up to two units and a started stretch counts as whole: 3.5 / 2 = 1.75
    // gives 2, 4.0 gives exactly 2, 4.1 / 2 = 2.05 gives 3, and a beam of no length gets none.
    for (const Case c : {Case{3.5f, 2}, Case{4.0f, 2}, Case{4.1f, 3}, Case{0.0f, 0}}) {
        SCOPED_TRACE(c.length);
        GunWorld t;
        auto* from = engine::GameObject::Create("From");
        t.Beam().FireLazer(from, Vector3(0.0f), Vector3(0.0f, 0.0f, c.length));
        // Everything up to the wait is checked without a frame, so FireLazer itself must set the
        // line, the particles and the material's distance.
        EXPECT_TRUE(t.Beam().firing());
        EXPECT_EQ(t.Beam().particleCount, c.particles);
        EXPECT_EQ(t.Beam().lazerPS->particleCount(), c.particles);
        EXPECT_TRUE(t.Beam().lazerLine->enabled());
        EXPECT_EQ(t.Beam().lazerLine->GetPosition(1), Vector3(0.0f, 0.0f, c.length));
        ASSERT_TRUE(t.Beam().lazerMat);
        EXPECT_FLOAT_EQ(t.Beam().lazerMat->GetFloat("_Distance"), c.length);
        EXPECT_EQ(t.Beam().hitPS.size(), 1u);
        t.Seconds(1.0);
        // The shot lasts one second, and the extra frame lets its ending run.
        t.Step();
        EXPECT_FALSE(t.Beam().firing());
        EXPECT_FALSE(t.Beam().lazerLine->enabled());
    }
}

TEST(LazerBeam, FollowsAMovingEndAndFiringAgainRestartsItsTime) {
    GunWorld t;
    auto* from = engine::GameObject::Create("From");
    auto* to = engine::GameObject::Create("To");
    to->transform().SetPosition({0, 0, 2});
    // The end is given as an object plus an offset, so the beam has to read the object's position
    // again each frame. After the move to z = 4 the line ends at (0, 1, 4).
    t.Beam().FireLazer(from, Vector3(0.0f), to, Vector3(0, 1, 0));
    t.Seconds(0.5);
    to->transform().SetPosition({0, 0, 4});
    t.Step();
    EXPECT_EQ(t.Beam().lazerLine->GetPosition(1), Vector3(0, 1, 4));
    t.Beam().FireLazer(from, Vector3(0.0f), to, Vector3(0.0f));
    // About 1.4 s after the first shot but only 0.9 s after the second, so the beam is still on
    // only if firing again restarted the time. Another 0.2 s passes the second shot's full second.
    t.Seconds(0.9);
    EXPECT_TRUE(t.Beam().firing());
    EXPECT_EQ(t.Beam().lazerLine->GetPosition(1), Vector3(0, 0, 4));
    t.Seconds(0.2);
    EXPECT_FALSE(t.Beam().firing());
}

TEST(GunZap, ReportsByInsideTypeAndFlashesTheInsides) {
    struct Case {
        const char* name;
        InsideType type;
        bool invulnerable;
        GameMode modeAfter;
    };
    // A dead human loses the level, and the death of the only alien stops the controls. An
    // invulnerable alien is shot and flashes as well, but reports nothing, so the mode stays at
    // Shooting.
    for (const Case c : {Case{"alien", InsideType::Alien, false, GameMode::StopControls},
                         Case{"human", InsideType::Human, false, GameMode::Finished},
                         Case{"invulnerable alien", InsideType::Alien, true, GameMode::Shooting}}) {
        SCOPED_TRACE(c.name);
        GunWorld t;
        people_test::Person p = Target(c.type, {0, 0, 5});
        p.c->alwaysInvulnerable = c.invulnerable;
        t.Step(2);  // registered with the level
        GameControl::SetMode(GameMode::Shooting);
        t.laser->StartShooting(p.c);
        EXPECT_EQ(GameControl::CurrentMode(), c.modeAfter);
        EXPECT_EQ(p.c->currentStatus, CharacterStatus::BeingShot);
        EXPECT_TRUE(t.Beam().firing());
        EXPECT_TRUE(t.laser->trackingTarget);
        // The gun turns to the target's position plus its shoot offset within the same call. It
        // sits at the origin, so the expected direction is that point divided by its length.
        EXPECT_TRUE(Near(t.laser->transform().forward(),
                         Vector3(0, p.c->shootOffset.y, 5) / glm::length(Vector3(0, p.c->shootOffset.y, 5))));
        // Four flashes of 0.25 s, the first showing the inside; looked at mid-flash.
        t.Step(7);
        for (int flash = 0; flash < 4; ++flash) {
            const bool inside = flash % 2 == 0;
            EXPECT_EQ(p.inside.mesh->layer(), inside ? Constants::layerShow : Constants::layerHide);
            EXPECT_EQ(p.outside.mesh->layer(), inside ? Constants::layerHide : Constants::layerShow);
            t.Step(15);
        }
        EXPECT_EQ(p.inside.mesh->layer(), Constants::layerShow);
        EXPECT_EQ(p.outside.mesh->layer(), Constants::layerHide);
        if (!c.invulnerable) {
            EXPECT_TRUE(Near(p.go().transform().position(), Vector3(0, 0, 5)));  // death pose
        }
        // The reference turns false when the object is destroyed, so the body's fate can be asked
        // after it may be gone.
        engine::Ref<engine::GameObject> body = &p.go();
        // Adds up the waits that follow the flashing, with 0.1 s to spare, so that a killed body
        // has been removed and the gun has let go of its target.
        t.Seconds(2.5 + 0.5 + 0.6 + 0.1);
        EXPECT_EQ(static_cast<bool>(body), c.invulnerable);
        EXPECT_FALSE(t.laser->trackingTarget);
    }
}

TEST(GunZap, UnzappablePeopleGetNoShot) {
    for (const CharacterStatus s :
         {CharacterStatus::Escaping, CharacterStatus::Recovering, CharacterStatus::Dead}) {
        GunWorld t;
        people_test::Person p = Target(InsideType::Alien, {0, 0, 5});
        t.Step(2);
        // Set right before the shot with no frame between, so the gun meets exactly this status.
        // It must also leave the status alone, since writing BeingShot would cut an escape or a
        // recovery short.
        p.c->currentStatus = s;
        t.laser->StartShooting(p.c);
        EXPECT_FALSE(t.Beam().firing());
        EXPECT_EQ(p.c->currentStatus, s);
    }
}

TEST(GunKnockBack, SurvivorIsKnockedBackAndGetsUp) {
    struct Case {
        const char* name;
        bool inZone;
        float movedBy;
    };
    // Both people are turned around and go through the same recovery. The zone takes away only the
    // movement: 5 + 1.3 = 6.3 on open ground, 5 inside it.
    for (const Case c : {Case{"open ground", false, 1.3f}, Case{"no-move zone", true, 0.0f}}) {
        SCOPED_TRACE(c.name);
        GunWorld t;
        if (c.inZone) t.w.level->noZapMoveZone = {{-1.0f, 4.0f, 1.0f, 6.0f}};
        // Two hit points leave one after the shot, which takes the recovery path instead of the
        // death path.
        people_test::Person p = Target(InsideType::Alien, {0, 0, 5}, 2);
        p.c->knockBackSpeed = 1.0f;
        t.Step(2);
        t.laser->StartShooting(p.c);
        t.Step(ToolWorld::Frames(1.0) + 5);  // the flash has ended (each wait may take a frame more)
        EXPECT_EQ(p.c->currentStatus, CharacterStatus::Recovering);
        EXPECT_EQ(p.c->hitpoints, 1);
        // Turned to the player at the origin, then pushed backwards (away from it).
        EXPECT_TRUE(Near(p.go().transform().forward(), Vector3(0, 0, -1)));
        // Long enough for the push to be complete, yet the person is still getting up and cannot
        // be zapped again until the next wait is over.
        t.Seconds(2.85);
        EXPECT_NEAR(p.go().transform().position().z, 5.0f + c.movedBy, 0.03f);
        EXPECT_EQ(p.c->currentStatus, CharacterStatus::Recovering);
        t.Seconds(1.75);
        EXPECT_EQ(p.c->currentStatus, CharacterStatus::Default);
        EXPECT_TRUE(p.c->IsZappable());
    }
}

TEST(GunParasite, ParasiteLeavesTheHeadAndThePersonIsCured) {
    GunWorld t;
    people_test::Person p = Target(InsideType::Infected_Head, {0, 0, 5});
    game::Parasite* parasite = people_test::AddParasite(p);
    // References are taken before the shot because the parasite is destroyed during it. The raw
    // pointer must not be used after the long wait below.
    engine::Ref<engine::GameObject> parasiteGO = &parasite->gameObject();
    const engine::Ref<game::Character> host = p.c;
    t.Step(2);
    t.laser->StartShooting(p.c);
    EXPECT_TRUE(parasite->zapped);
    // The host is protected while its parasite is being shot, so the zap cannot cost the host a
    // hit point.
    EXPECT_TRUE(p.c->isInvulnerable);
    EXPECT_NE(p.c->currentStatus, CharacterStatus::BeingShot);  // the parasite is shot, not the person
    EXPECT_EQ(parasite->transform().parent(), nullptr);         // left the head
    EXPECT_EQ(parasite->meshGOs[0]->layer(), Constants::layerShow);
    EXPECT_EQ(t.laser->pointGunAtGO.Get(), parasiteGO.Get());
    // One second of flashing, then 0.6 s until the parasite is removed, and 0.1 s to spare.
    t.Seconds(1.0 + 0.6 + 0.1);
    EXPECT_FALSE(parasiteGO);
    // The body's own link must be empty as well, or the cured person would still count as carrying
    // a parasite.
    EXPECT_FALSE(p.inside.body->parasite);
    ASSERT_TRUE(static_cast<bool>(host));
    EXPECT_EQ(p.c->hitpoints, 1);
}

TEST(GunParasite, ParasiteRemovedDuringTheFlashLeavesTheHostAlive) {
    GunWorld t;
    people_test::Person p = Target(InsideType::Infected_Head, {0, 0, 5});
    game::Parasite* parasite = people_test::AddParasite(p);
    const engine::Ref<game::Character> host = p.c;
    t.Step(2);
    t.laser->StartShooting(p.c);
    // Halfway through the one-second flash, so the zap is still running when its target
    // disappears.
    t.Seconds(0.5);
    engine::Destroy(&parasite->gameObject());
    // Outlasts every later stage of a zap, so a death or a knock-back wrongly passed on to the
    // host would have shown by now.
    t.Seconds(5.0);
    ASSERT_TRUE(static_cast<bool>(host));
    EXPECT_EQ(p.c->hitpoints, 1);
    EXPECT_NE(p.c->currentStatus, CharacterStatus::Dead);
    EXPECT_TRUE(Near(p.go().transform().position(), Vector3(0, 0, 5)));
}

TEST(GunMiss, FiresFiveUnitsAheadAndDoesNotTrack) {
    GunWorld t;
    t.laser->transform().SetPosition({1, 0, 0});
    // The aim point is 31 units off, but the beam stops five units in front of the gun, at z = 5.
    // That is measured from the gun itself and not from the barrel, where the beam starts at 0.3.
    // The full aim point is still kept in pointGunAtLast.
    t.w.level->GunMiss(Vector3(1, 0, 31));
    EXPECT_TRUE(t.Beam().firing());
    EXPECT_FALSE(t.laser->trackingTarget);
    EXPECT_FALSE(t.laser->pointGunAtGO);
    EXPECT_EQ(t.laser->pointGunAtLast, Vector3(1, 0, 31));
    EXPECT_TRUE(Near(t.Beam().lazerEndPos, Vector3(1, 0, 5)));
    EXPECT_TRUE(Near(t.Beam().lazerStartPos, Vector3(1, 0, 0.3f)));
}

// The shipped beam, loaded as the game loads it: a zap flashes at the barrel and sparks at the
// target, each effect drawn with its own textured material.
TEST(LazerBeam, TheShippedBeamFlashesAtTheBarrelAndSparksAtTheTarget) {
    const std::filesystem::path oldRoot = engine::Content::Root();
    // The content root is shared by the whole process. The inner block ends the world while the
    // shipped content is still the root, and the old root is put back after that.
    engine::Content::SetRoot(PELLOWICK_SOURCE_DIR "/content");
    {
        ToolWorld t;
        auto* go = engine::GameObject::Create("Laser");
        go->SetActive(false);
        auto* laser = go->AddComponent<game::GunLazer>();
        laser->lazerPrefab = engine::Content::LoadTemplate("templates/lazer.json");
        laser->barrelOffset = 0.3f;
        go->SetActive(true);
        t.w.level->levelGun = laser;
        ASSERT_TRUE(laser->lazerScript);
        game::LazerScript& beam = *laser->lazerScript;
        people_test::Person p = Target(InsideType::Alien, {0, 0, 5});
        t.Step(2);
        ASSERT_EQ(beam.hitPS.size(), 2u);
        ASSERT_EQ(beam.flashPS.size(), 1u);
        GameControl::SetMode(GameMode::Shooting);
        laser->StartShooting(p.c);
        // A few frames give the effects time to emit before their particles are counted.
        t.Step(3);
        for (const auto& ps : {beam.hitPS[0], beam.hitPS[1], beam.flashPS[0]}) {
            SCOPED_TRACE(ps->gameObject().name());
            EXPECT_GT(ps->particleCount(), 0);
            ASSERT_TRUE(ps->sharedMaterial());
            EXPECT_EQ(ps->sharedMaterial()->shader(), "Additive");
            EXPECT_TRUE(ps->sharedMaterial()->GetTexture("_MainTex").starts_with("textures/fx/"));
        }
        // The target stands at z = 5 and the barrel at 0.3, so these loose bounds are enough to
        // show that the two effects have not been swapped.
        EXPECT_GT(beam.hitEffect->transform().position().z, 4.0f);
        EXPECT_LT(beam.flashEffect->transform().position().z, 1.0f);
    }
    engine::Content::SetRoot(oldRoot);
}

TEST(GunLazerSetup, MissingTemplatesAreLogged) {
    ToolWorld t;
    testing_support::LogCapture log;
    auto* go = engine::GameObject::Create("Laser");
    go->SetActive(false);
    auto* laser = go->AddComponent<game::GunLazer>();
    go->SetActive(true);
    EXPECT_FALSE(laser->lazerScript);
    ASSERT_FALSE(log.lines.empty());
    EXPECT_EQ(log.lines.back().text, "no lazerPrefab");

    engine::Scene* templates = t.w.rt.CreateScene("Templates", -1, true);
    // Switching the gun off and on makes it look for its beam again. This time there is a
    // template, but it carries no LazerScript, so the second message appears.
    go->SetActive(false);
    laser->lazerPrefab = engine::GameObject::Create("Empty", nullptr, templates);
    go->SetActive(true);
    EXPECT_EQ(log.lines.back().text, "no lazerScript");
    // Shots without a beam still reach the person.
    people_test::Person p = Target(InsideType::Alien, {0, 0, 5});
    t.Step(2);
    laser->StartShooting(p.c);
    EXPECT_EQ(p.c->currentStatus, CharacterStatus::BeingShot);
}

namespace {

// A shootable machine (or jammer) at z = 5 whose last shot and death count, registered in
// section 0 once the level is current.
struct Machine {
    game::ShootableObject* object = nullptr;
    engine::GameObject* hit = nullptr;
    game_test::CountingTrigger* lastShot = nullptr;
    game_test::CountingTrigger* death = nullptr;
};

// T must derive from ShootableObject, since the new component is stored through that base pointer.
template <typename T>
Machine MakeMachine(int hp) {
    Machine m;
    auto* go = engine::GameObject::Create("Machine");
    // Held until the zappables, hit points and triggers are in place, so the machine does not
    // start half filled in.
    go->HoldLifecycle(true);
    go->transform().SetPosition({0, 0, 5});
    m.object = go->AddComponent<T>();
    m.hit = engine::GameObject::Create("Hit", &go->transform());
    auto* zappable = m.hit->AddComponent<game::Zappable>();
    zappable->coll = m.hit->AddComponent<engine::SphereCollider>();
    m.object->zappables = {zappable};
    m.object->hp = hp;
    // The counters sit on objects of their own, outside the machine, so they can still be read
    // after it has been destroyed.
    m.lastShot = engine::GameObject::Create("LastShot")->AddComponent<game_test::CountingTrigger>();
    m.death = engine::GameObject::Create("Death")->AddComponent<game_test::CountingTrigger>();
    m.object->interactOnBeingShot = {game::InteractPlayer(m.lastShot, 0, false)};
    m.object->interactOnDeath = {game::InteractPlayer(m.death, 0, false)};
    go->HoldLifecycle(false);
    return m;
}

}  // namespace

// Each zap is a tap through the level controller; while the zap's shot runs (a jammer's hits
// before its last take no time) a quick second tap 0.1 s later must change nothing.
TEST(GunZapObject, AQuickSecondTapIsSkippedAndEachZapTakesOneHitPoint) {
    struct Case {
        const char* name;
        bool jammer;
        int hp;
    };
    for (const Case c : {Case{"machine, 1 hp", false, 1}, Case{"machine, 2 hp", false, 2},
                         Case{"jammer, 1 hp", true, 1}, Case{"jammer, 2 hp", true, 2}}) {
        SCOPED_TRACE(c.name);
        GunWorld t;
        Machine m = c.jammer ? MakeMachine<game::Jammer>(c.hp) : MakeMachine<game::ShootableObject>(c.hp);
        t.Step(2);
        const engine::Ref<game::ShootableObject> ref = m.object;
        // Goes through the level controller instead of calling the gun, because skipping a second
        // tap is part of that path.
        auto tap = [&] { t.w.level->StartRoutine(t.w.level->GunHitCR(m.hit, Vector3(0, 0, 5))); };
        for (int zap = 1; zap <= c.hp; ++zap) {
            SCOPED_TRACE(zap);
            ASSERT_TRUE(ref) << "gone before its last zap";
            tap();
            t.Seconds(0.1);
            // A jammer's early hits are over at once, so a second tap there would be a real new
            // zap and take another hit point. It is sent only while a shot is running.
            if (ref && ref->isBeingShot) tap();
            t.Seconds(1.2);
            const bool last = zap == c.hp;
            EXPECT_EQ(static_cast<bool>(ref), !last);
            // Both triggers belong to the last zap alone. With 2 hit points the first zap leaves 1
            // and both counts at 0, and the second destroys the object and brings both to 1.
            EXPECT_EQ(m.lastShot->triggered, last ? 1 : 0);
            EXPECT_EQ(m.death->triggered, last ? 1 : 0);
            if (!last && ref) {
                EXPECT_EQ(ref->hp, c.hp - zap);
                EXPECT_FALSE(ref->isBeingShot);
            }
        }
    }
}

TEST(GunZap, AnOutcomeIsReportedOnce) {
    GunWorld t;
    // The clip is declared here so that its plays can be counted by name.
    t.sounds->levelFailStinger = game::AudioClipInfo(engine::AudioClipLibrary::Declare("failStinger", 0.5f));
    people_test::Person human = Target(InsideType::Human, {0, 0, 5});
    people_test::Person alien = Target(InsideType::Alien, {1, 0, 5});
    people_test::Person other = Target(InsideType::Human, {-1, 0, 5});
    t.Step(2);
    GameControl::SetMode(GameMode::Shooting);
    t.laser->StartShooting(human.c);
    EXPECT_EQ(GameControl::CurrentMode(), GameMode::Finished);
    // Zaps still under way once the level is lost (the last alien's, a reward stand's dummy):
    // the level stays decided, so a later human zap reports nothing.
    t.laser->StartShooting(alien.c);
    EXPECT_EQ(GameControl::CurrentMode(), GameMode::Finished);
    t.laser->StartShooting(other.c);
    // Leaves time for a delayed second report, so the single stinger covers the whole sequence and
    // not just its first frame.
    t.Seconds(3.0);
    EXPECT_EQ(t.Plays("failStinger"), 1);
}
