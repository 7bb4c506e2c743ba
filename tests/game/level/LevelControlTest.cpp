/*
 * Exercises a level's bookkeeping with people, objects and tools built by hand: who is registered,
 * how many enemies are left, when a section ends, and what a gun hit or tool swap does. Most tests
 * build a LevelWorld, register targets or fill in sections, and call the level directly instead of
 * playing it. Tests of section flow first load to the start panel and set a game mode, then let
 * CheckAliensLeft decide. That check has two forms, one about zaps still needed and one about
 * enemies not yet finished, and the order of the two matters at the end of a section.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/services/Haptics.h"
#include "engine/services/RecordingHaptics.h"
#include "engine/services/ScopedService.h"
#include "game/characters/AlienKing.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterBody.h"
#include "game/characters/Collectable.h"
#include "game/characters/Jammer.h"
#include "game/characters/Parasite.h"
#include "game/level/LevelWorld.h"
#include "game/tools/Gun.h"
#include "support/LogCapture.h"

using namespace game_test;
using game::Character;
using game::CharacterStatus;
using game::GameMode;
using game::InsideType;
using game::StopAfterSection;

namespace {

// A gun that remembers what it was asked to shoot.
class RecordingGun : public game::Gun {
    ENGINE_COMPONENT(RecordingGun)
  public:
    std::vector<engine::Object*> shot;
    std::vector<engine::Vector3> missed;
    // Characters and objects share one list in call order, so a single comparison checks both who
    // was shot and in which order. Nothing is really fired, and the target's state stays as the
    // test set it.
    void StartShooting(game::Character* c) override { shot.push_back(c); }
    void StartShooting(game::ShootableObject* o) override { shot.push_back(o); }
    void StartShooting(engine::Vector3 p) override { missed.push_back(p); }
};

// None leaves the body without a parasite, while Zapped leaves one in place with its flag set. The
// counts tell them apart: an infected person with a zapped parasite is still unfinished, one with
// no parasite is done.
enum class Parasite { None, Live, Zapped };

// Builds a person with a body as its child and, if asked, a parasite below that, and links them by
// hand. The person is not registered here; the caller does that and picks the section. The state
// is set before any further step, so the first count sees exactly these values.
Character* MakePerson(InsideType type, CharacterStatus status, int hitpoints, Parasite parasite) {
    auto* o = engine::GameObject::Create("Person");
    auto* c = o->AddComponent<Character>();
    c->setInsideType = type;
    c->currentStatus = status;
    c->hitpoints = hitpoints;
    auto* inside = engine::GameObject::Create("Inside", &o->transform())->AddComponent<game::CharacterBody>();
    c->myInside = inside;
    if (parasite != Parasite::None) {
        auto* p =
            engine::GameObject::Create("Parasite", &inside->transform())->AddComponent<game::Parasite>();
        p->zapped = parasite == Parasite::Zapped;
        inside->parasite = p;
    }
    return c;
}

// Uses the component's own object as its single collider, so a test can later pass that same
// object to GunHit and have it found.
std::vector<engine::Ref<engine::GameObject>> Colliders(engine::Component* c) {
    return {&c->gameObject()};
}

}  // namespace

TEST(LevelRegistry, OutOfRangeSectionsAreLoggedAndNotRegistered) {
    LevelWorld w(false, 3);
    testing_support::LogCapture log;
    auto* person = MakePerson(InsideType::Alien, CharacterStatus::Default, 1, Parasite::None);
    auto* object = engine::GameObject::Create("Box")->AddComponent<game::ShootableObject>();
    auto* gem = engine::GameObject::Create("Gem")->AddComponent<game::Collectable>();
    // With three sections the valid indexes are 0 to 2. The values cover one below, the first one
    // past the end, and one further out.
    for (int section : {-1, 3, 7}) {
        // Cleared for each section, so that three lines mean one message from each of the three
        // register calls.
        log.lines.clear();
        w.level->RegisterCharacter(Colliders(person), person, section);
        w.level->RegisterShootableObject(Colliders(object), object, section);
        w.level->RegisterCollectable(&gem->gameObject(), gem, section);
        EXPECT_EQ(log.lines.size(), 3u);
        for (const auto& line : log.lines)
            EXPECT_EQ(line.text, fmt::format("Section {0} out of range", section));
    }
    // Checks every section, because a bad index must not be moved to the nearest valid one either.
    for (const auto& s : w.level->sections) {
        EXPECT_TRUE(s.characterList.empty());
        EXPECT_TRUE(s.shootableObjectList.empty());
        EXPECT_TRUE(s.collectableList.empty());
    }
    // The last valid index accepts the same person, so the refusals above came from the index
    // alone.
    w.level->RegisterCharacter(Colliders(person), person, 2);
    EXPECT_EQ(w.level->sections[2].characterList.size(), 1u);
}

TEST(LevelAliens, CountsEveryKindAndStatus) {
    struct Case {
        const char* name;
        InsideType type;
        CharacterStatus status;
        int hitpoints;
        Parasite parasite;
        // Expected results of CountAliensLeft(true) and CountAliensLeft(false), in that order.
        int toBeZapped, notFinished;
    };
    // An alien being shot on its last hit point needs no further zap (0) but is unfinished until
    // dead (1); with two hit points it needs another (1, 1). For infected people the parasite
    // decides. The dead infected row gives 1 and 0, so neither count can be derived from the
    // other.
    const Case cases[] = {
        {"alien", InsideType::Alien, CharacterStatus::Default, 1, Parasite::None, 1, 1},
        {"cowering alien king", InsideType::AlienKing, CharacterStatus::Cowering, 1, Parasite::None, 1, 1},
        {"escaping alien", InsideType::Alien, CharacterStatus::Escaping, 1, Parasite::None, 1, 1},
        {"alien shot on its last hit point", InsideType::Alien, CharacterStatus::BeingShot, 1, Parasite::None,
         0, 1},
        {"alien shot with two hit points", InsideType::Alien, CharacterStatus::BeingShot, 2, Parasite::None,
         1, 1},
        {"dead alien", InsideType::Alien, CharacterStatus::Dead, 1, Parasite::None, 0, 0},
        {"human", InsideType::Human, CharacterStatus::Default, 1, Parasite::None, 0, 0},
        {"human carrying a parasite", InsideType::Human, CharacterStatus::Default, 1, Parasite::Live, 0, 1},
        {"infected, parasite alive", InsideType::Infected_Head, CharacterStatus::Default, 1, Parasite::Live,
         1, 1},
        {"infected, parasite zapped", InsideType::Infected_Head, CharacterStatus::Default, 1,
         Parasite::Zapped, 0, 1},
        {"infected, parasite removed", InsideType::Infected_Head, CharacterStatus::Default, 1, Parasite::None,
         0, 0},
        {"dead infected", InsideType::Infected_Head, CharacterStatus::Dead, 1, Parasite::Live, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each row keeps people from earlier rows out of the counts.
        LevelWorld w;
        Character* person = MakePerson(c.type, c.status, c.hitpoints, c.parasite);
        w.level->RegisterCharacter(Colliders(person), person, 0);
        // Counted straight after registration without a step, so no frame can change the status
        // the row has set.
        EXPECT_EQ(w.level->CountAliensLeft(true), c.toBeZapped);
        EXPECT_EQ(w.level->CountAliensLeft(false), c.notFinished);
    }
}

TEST(LevelAliens, CountsShootableObjectsAndSkipsMissingEntries) {
    struct Case {
        bool countsAsEnemy, isBeingShot;
        int hp;
        bool isDestroyed;
        int toBeZapped, notFinished;
    };
    // An object that is no enemy adds nothing whatever its hit points. For enemies the rule
    // matches the one for aliens: being shot with hp 1 gives 0 and 1, with hp 2 gives 1 and 1, and
    // destroyed gives 0 and 0.
    const Case cases[] = {
        {false, false, 1, false, 0, 0}, {true, false, 1, false, 1, 1}, {true, true, 1, false, 0, 1},
        {true, true, 2, false, 1, 1},   {true, false, 1, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.countsAsEnemy << c.isBeingShot << c.hp << c.isDestroyed);
        LevelWorld w;
        auto* o = engine::GameObject::Create("Box")->AddComponent<game::ShootableObject>();
        o->countsAsEnemy = c.countsAsEnemy;
        o->isBeingShot = c.isBeingShot;
        o->hp = c.hp;
        o->isDestroyed = c.isDestroyed;
        o->SetEnabled(false);  // registered by hand here, not by its own start-up
        w.level->RegisterShootableObject(Colliders(o), o, 0);
        // A person destroyed after registering is skipped.
        Character* gone = MakePerson(InsideType::Alien, CharacterStatus::Default, 1, Parasite::None);
        w.level->RegisterCharacter(Colliders(gone), gone, 0);
        engine::Destroy(&gone->gameObject());
        // Gives the destruction a frame to take effect. The person was a live alien, so counting
        // the stale entry would add one to both results.
        w.Step();
        EXPECT_EQ(w.level->CountAliensLeft(true), c.toBeZapped);
        EXPECT_EQ(w.level->CountAliensLeft(false), c.notFinished);
    }
}

TEST(LevelAliens, TheLastZapStopsControlsAndTheDeathCompletesTheSection) {
    LevelWorld w;
    w.LoadToStartPanel();
    Character* alien = MakePerson(InsideType::Alien, CharacterStatus::Default, 1, Parasite::None);
    w.level->RegisterCharacter(Colliders(alien), alien, 0);
    game::GameControl::SetMode(GameMode::Scanning);

    // Stands in for a gun hit. With one hit point this leaves 0 to be zapped and 1 not finished,
    // the gap between the last shot and the death.
    alien->currentStatus = CharacterStatus::BeingShot;
    w.level->CheckAliensLeft(true);
    EXPECT_EQ(game::GameControl::CurrentMode(), GameMode::StopControls);
    w.level->CheckAliensLeft(false);  // still alive: nothing more
    EXPECT_EQ(w.level->currentSection(), 0);

    // Declared before the subscription that captures it by reference, so it is destroyed after it.
    bool won = false;
    auto sub = game::GameControl::OnVictory.Subscribe([&] { won = true; });
    alien->currentStatus = CharacterStatus::Dead;
    w.level->CheckAliensLeft(false);
    EXPECT_EQ(game::GameControl::CurrentMode(), GameMode::Finished);
    EXPECT_TRUE(won);  // one section, no rescue route: decided within the call
    // After the last section the index equals the number of sections, so it no longer points at a
    // valid entry.
    EXPECT_EQ(w.level->currentSection(), 1);
}

TEST(LevelSections, CompletionGoesOnOrEndsTheLevel) {
    struct Case {
        const char* name;
        int sections;
        StopAfterSection rule;
        bool firstStops;
        bool victory;
    };
    // Never goes on to the next section, but with a single section there is none and the level is
    // won. Always wins after the first section. By_Section follows the section's own mark. The two
    // rows with three sections under Never and Always carry the opposite mark, which shows that
    // those rules ignore it.
    const Case cases[] = {
        {"one section, Never", 1, StopAfterSection::Never, false, true},
        {"three sections, Never", 3, StopAfterSection::Never, true, false},
        {"three sections, Always", 3, StopAfterSection::Always, false, true},
        {"By_Section, marked", 3, StopAfterSection::By_Section, true, true},
        {"By_Section, unmarked", 3, StopAfterSection::By_Section, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelWorld w(true, c.sections);
        w.gc->stopAfterSection = c.rule;
        w.level->sections[0].stopAfterSection = c.firstStops;
        w.LoadToStartPanel();
        bool won = false;
        auto sub = game::GameControl::OnVictory.Subscribe([&] { won = true; });
        game::GameControl::SetMode(GameMode::Scanning);
        // Set to true so that the check below proves completion clears it.
        game::GameControl::SetInitialTouch(true);

        // No enemy was registered, so the count is already zero and this call completes the
        // section.
        w.level->CheckAliensLeft(false);
        w.Step(3);
        EXPECT_EQ(won, c.victory);
        // The index moves to 1 whether the level goes on or ends, so the victory flag, the saved
        // count and the mode have to tell the two outcomes apart.
        EXPECT_EQ(w.level->currentSection(), 1);
        EXPECT_FALSE(game::GameControl::InitialTouch());
        // Going on records the section and rides the next one into play.
        EXPECT_EQ(w.manager->levelSectionsCompleted, c.victory ? 0 : 1);
        EXPECT_EQ(game::GameControl::CurrentMode(), c.victory ? GameMode::Finished : GameMode::Scanning);
        // Completed again while Finished: nothing.
        if (c.victory) {
            w.level->CheckAliensLeft(false);
            w.Step(3);
            EXPECT_EQ(w.level->currentSection(), 1);
        }
    }
}

TEST(LevelSections, TheRescueRideRunsBeforeTheSectionIsDone) {
    LevelWorld w(false, 2);
    w.LoadToStartPanel();
    // The single waypoint has no delay and no gate, so distance and speed alone decide how long
    // the ride takes.
    w.level->sections[0].rescueRoute = {game::Waypoint(w.Node({0, 0, 1}), {}, 0, 3, nullptr)};
    game::GameControl::SetMode(GameMode::Scanning);
    w.level->CheckAliensLeft(false);
    w.Step(5);
    EXPECT_EQ(w.level->currentSection(), 0);  // 1 unit at 3 per second takes 20 frames
    // Makes 25 frames in all, which leaves room for the set-up frame on top of the 20 of riding.
    w.Step(20);
    EXPECT_EQ(w.level->currentSection(), 1);
    EXPECT_EQ(w.player->transform().position(), engine::Vector3(0, 0, 1));
}

TEST(LevelSections, ADisabledBossWarnsAndTheSectionStillCompletes) {
    LevelWorld w;
    w.LoadToStartPanel();
    auto* king = engine::GameObject::Create("King")->AddComponent<game::AlienKing>();
    // A disabled boss must not hold up the section: the warning and the move to the next section
    // both happen within the CheckAliensLeft call, with no step after it.
    king->SetEnabled(false);
    w.level->sections[0].alienKingScript = king;
    testing_support::LogCapture log;
    game::GameControl::SetMode(GameMode::Scanning);
    w.level->CheckAliensLeft(false);
    EXPECT_TRUE(log.HasWarning("Alien King Script is disabled before rant"));
    EXPECT_EQ(w.level->currentSection(), 1);
}

TEST(LevelSections, ResumesAtTheSavedSectionWithinTheLevel) {
    // A saved count of 5 in a level of three sections resumes at index 2, the last one. The first
    // pair is written out to give the list its element type.
    for (auto [saved, expected] : {std::pair{0, 0}, {1, 1}, {5, 2}}) {
        SCOPED_TRACE(saved);
        LevelWorld w(true, 3);
        // Has to be set before loading, which is when the level picks its section.
        w.manager->levelSectionsCompleted = saved;
        w.LoadToStartPanel();
        EXPECT_EQ(w.level->currentSection(), expected);
        EXPECT_EQ(game::GameControl::CurrentLevel(), w.level);
    }
}

TEST(LevelSections, SetUpSwitchesOffEarlierSectionsAndFiresTheCurrentOnesTriggers) {
    LevelWorld w(true, 3);
    // Makes section 0 an earlier one, section 1 the current one and section 2 a later one; the
    // checks at the end follow that split.
    w.manager->levelSectionsCompleted = 1;
    Character* early = MakePerson(InsideType::Human, CharacterStatus::Default, 1, Parasite::None);
    early->characterSection = -1;  // only SetUpSection switches it off; its own start-up stays out
    w.level->RegisterCharacter(Colliders(early), early, 0);
    auto* earlyProp = engine::GameObject::Create("EarlyProp");
    auto* currentProp = engine::GameObject::Create("CurrentProp");
    auto* laterProp = engine::GameObject::Create("LaterProp");
    auto* trigger = engine::GameObject::Create("T")->AddComponent<CountingTrigger>();
    auto* laterTrigger = engine::GameObject::Create("T2")->AddComponent<CountingTrigger>();
    // The empty entry here and the empty interaction in section 1 must be passed over without
    // stopping the rest of the set-up.
    w.level->sections[0].deactivateOnStart = {earlyProp, nullptr};
    w.level->sections[1].deactivateOnStart = {currentProp};
    w.level->sections[1].triggersOnStart = {game::InteractPlayer(trigger, 0, false), game::InteractPlayer()};
    w.level->sections[2].deactivateOnStart = {laterProp};
    w.level->sections[2].triggersOnStart = {game::InteractPlayer(laterTrigger, 0, false)};
    w.LoadToStartPanel();
    EXPECT_FALSE(early->gameObject().activeSelf());
    EXPECT_FALSE(earlyProp->activeSelf());
    // The current section's own list is switched off as well, not only those of earlier sections.
    // The later section keeps its prop and its trigger until its turn.
    EXPECT_FALSE(currentProp->activeSelf());
    EXPECT_TRUE(laterProp->activeSelf());
    EXPECT_EQ(trigger->triggered, 1);
    EXPECT_EQ(laterTrigger->triggered, 0);
}

TEST(LevelTools, SwapToolTogglesTheModeUnlessTheLevelWasDecided) {
    struct Case {
        GameMode start;
        bool decidedDuringSwap;
        bool scanOut;
        GameMode end;
    };
    // The swap brings out the tool that is not in use, so scanOut is true when starting from
    // Shooting. If the level is decided during the swap, Finished must survive and the swap must
    // not set a playing mode over it.
    const Case cases[] = {
        {GameMode::Scanning, false, false, GameMode::Shooting},
        {GameMode::Shooting, false, true, GameMode::Scanning},
        {GameMode::Scanning, true, false, GameMode::Finished},
        {GameMode::Shooting, true, true, GameMode::Finished},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.start) << c.decidedDuringSwap);
        LevelWorld w;
        auto* tools = engine::GameObject::Create("Tools")->AddComponent<FramedChangeTool>();
        w.level->changeTool = tools;
        w.LoadToStartPanel();
        game::GameControl::SetMode(c.start);
        // The routine runs up to its first wait inside this call, which is why the controls are
        // already stopped before any step.
        w.level->StartRoutine(w.level->SwapTool());
        EXPECT_EQ(game::GameControl::CurrentMode(), GameMode::StopControls);
        if (c.decidedDuringSwap) game::GameControl::SetMode(GameMode::Finished);
        w.Step(tools->frames + 1);
        ASSERT_EQ(tools->swaps.size(), 1u);
        EXPECT_EQ(tools->swaps[0], c.scanOut);
        EXPECT_EQ(game::GameControl::CurrentMode(), c.end);
    }
}

TEST(LevelZaps, HitsReachTheGunOnlyForRegisteredZappableTargets) {
    // Replaces the haptics service with a recorder. It is declared before the world, so it
    // outlives it.
    engine::ScopedService<engine::Haptics, engine::RecordingHaptics> haptics;
    LevelWorld w;
    auto* gun = engine::GameObject::Create("Gun")->AddComponent<RecordingGun>();
    w.level->levelGun = gun;
    Character* alien = MakePerson(InsideType::Alien, CharacterStatus::Default, 1, Parasite::None);
    Character* shot = MakePerson(InsideType::Alien, CharacterStatus::BeingShot, 1, Parasite::None);
    auto* box = engine::GameObject::Create("Box")->AddComponent<game::ShootableObject>();
    auto* shield = engine::GameObject::Create("Shield")->AddComponent<game::ShootableObject>();
    shield->isInvulnerable = true;
    auto* bodyCollider = engine::GameObject::Create("BodyCollider");
    // One character may have several colliders. The hit below uses the second one and must still
    // find the alien.
    w.level->RegisterCharacter({&alien->gameObject(), bodyCollider}, alien, 0);
    w.level->RegisterCharacter(Colliders(shot), shot, 0);
    w.level->RegisterShootableObject(Colliders(box), box, 0);
    w.level->RegisterShootableObject(Colliders(shield), shield, 0);

    testing_support::LogCapture log;
    w.level->GunHit(bodyCollider, {});
    w.level->GunHit(&shot->gameObject(), {});
    w.level->GunHit(&box->gameObject(), {});
    w.level->GunHit(&shield->gameObject(), {});
    w.level->GunHit(engine::GameObject::Create("Wall"), {});
    // Only the alien and the box get through. The second alien is already being shot on its last
    // hit point, the shield is invulnerable, and the wall was never registered.
    EXPECT_EQ(gun->shot, (std::vector<engine::Object*>{alien, box}));
    // One haptic for each accepted hit and none for the three refused ones.
    EXPECT_EQ(haptics->played().size(), 2u);
    EXPECT_TRUE(log.HasWarning("Wall: Character/Jammer not found on list"));

    w.level->GunMiss({0, 0, 5});
    ASSERT_EQ(gun->missed.size(), 1u);
    EXPECT_EQ(haptics->played().back(), engine::Haptics::Type::MediumImpact);
}

TEST(LevelTools, ScannerJammedOnlyByALiveJammerOfTheCurrentSection) {
    LevelWorld w;
    w.LoadToStartPanel();
    EXPECT_FALSE(w.level->ScannerJammed());
    auto* jammer = engine::GameObject::Create("Jammer")->AddComponent<game::Jammer>();
    jammer->isJamming = false;
    w.level->RegisterShootableObject(Colliders(jammer), jammer, 0);
    EXPECT_FALSE(w.level->ScannerJammed());
    jammer->isJamming = true;
    EXPECT_TRUE(w.level->ScannerJammed());
    game::GameControl::SetMode(GameMode::Scanning);
    // The jamming flag stays true; being destroyed is what takes the jammer out of the count.
    jammer->isDestroyed = true;
    w.level->CheckAliensLeft(false);  // the only section is done: currentSection == 1
    EXPECT_EQ(w.level->currentSection(), 1);
    // The index is now one past the only section, so both queries must answer false and zero
    // rather than read that entry.
    EXPECT_FALSE(w.level->ScannerJammed());
    EXPECT_EQ(w.level->CountAliensLeft(true), 0);
}
