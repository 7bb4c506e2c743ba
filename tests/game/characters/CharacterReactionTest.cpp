/*
 * Zaps people by calling TriggerReactions on them and checks what those who watch them do: cower,
 * escape, attack or nothing. Watch links a person to the ones it reacts to, and enemiesTillEscape
 * counts how many of those still hold it back. The new status is there as soon as the call
 * returns, while escape lists, the gun and the alien's run follow over later frames. The tests
 * therefore check statuses at once and then step to just before and just after a delay, at 60
 * frames a second.
 */
#include <gtest/gtest.h>

#include "engine/base/MathUtil.h"
#include "engine/core/Transform.h"
#include "game/characters/CharacterBody.h"
#include "game/characters/PeopleWorld.h"

using namespace game_test;
using namespace people_test;
using game::Constants;

namespace {

// A level with its rig at the origin, stepped past its start.
struct ReactionWorld : LevelWorld {
    // Two sections. The level starts here on its own; each test then makes its people and steps
    // twice more, so that they start up in a level that is already running.
    ReactionWorld() : LevelWorld(false, 2) {
        Step();
        game::GameControl::SetMode(game::GameMode::Scanning);
    }
};

}  // namespace

TEST(CharacterReact, ZappingAHumanSendsEnemiesOnTheAttackAndBystandersOff) {
    ReactionWorld w;
    Person victim = MakePerson("Victim", InsideType::Human);
    Person alien = MakePerson("Alien", InsideType::Alien);
    Person sick = MakePerson("Sick", InsideType::Infected_Head);
    AddParasite(sick);
    Person bystander = MakePerson("Bystander", InsideType::Human);
    Person plain = MakePerson("Plain", InsideType::Human);
    RecordingAction* failEscape = MakeAction(CharacterStatus::Escaping);
    RecordingAction* escape = MakeAction(CharacterStatus::Escaping);
    bystander.c->scriptedFailEscape = {failEscape};
    bystander.c->scriptedEscape = {escape};
    // Both people hold the same action, so the count of 1 at the end shows that just one of them
    // ran it.
    plain.c->scriptedEscape = {escape};
    for (Person* p : {&alien, &sick, &bystander, &plain}) Watch(*p, {victim.c});
    w.Step(2);

    victim.c->TriggerReactions();
    EXPECT_EQ(alien.c->currentStatus, CharacterStatus::Attacking);
    EXPECT_EQ(sick.c->currentStatus, CharacterStatus::Attacking);  // its parasite is at large
    EXPECT_EQ(bystander.c->currentStatus, CharacterStatus::Escaping);
    EXPECT_EQ(bystander.outside.anim->GetInteger("AnimInt"), static_cast<int>(game::CharacterAnim::Duck));
    // The fail list is due after about 91 frames, one plus 90. 88 falls short of that and the 4
    // that follow go past it.
    w.Step(88);  // a frame to see the status change, then 1.5 s of cowering
    EXPECT_EQ(failEscape->runs, 0);
    w.Step(4);
    EXPECT_EQ(failEscape->runs, 1);
    EXPECT_EQ(escape->runs, 1);  // the plain bystander has no fail list and takes its escape
}

TEST(CharacterReact, ABystanderEscapesAfterEveryEnemyItWatchesOrAfterTheFirst) {
    for (bool first : {false, true}) {
        SCOPED_TRACE(first ? "escapeAfterFirstAlien" : "after both");
        ReactionWorld w;
        Person a = MakePerson("A", InsideType::Alien);
        Person b = MakePerson("B", InsideType::Alien);
        Person human = MakePerson("Human", InsideType::Human);
        Person bystander = MakePerson("Bystander", InsideType::Human);
        bystander.c->escapeAfterFirstAlien = first;
        Watch(bystander, {a.c, b.c, human.c});
        // The human in the list is not counted, only the two aliens. The number is already right
        // before any frame has run.
        EXPECT_EQ(bystander.c->enemiesTillEscape, 2);
        w.Step(2);
        a.c->TriggerReactions();
        EXPECT_EQ(bystander.c->currentStatus, first ? CharacterStatus::Escaping : CharacterStatus::Cowering);
        // Two seconds outlast the 1.5 s of cowering, so a bystander with an enemy left must not
        // start to escape just because time has passed.
        w.Step(120);
        EXPECT_EQ(bystander.c->currentStatus, first ? CharacterStatus::Escaping : CharacterStatus::Cowering);
        b.c->TriggerReactions();
        EXPECT_EQ(bystander.c->currentStatus, CharacterStatus::Escaping);
        // With the flag set the bystander was already escaping when the second alien was zapped.
        // It no longer reacted, so its count stays at 1.
        EXPECT_EQ(bystander.c->enemiesTillEscape, first ? 1 : 0);
    }
}

// One alien and one human watch the same target. The bystander escapes in every row, so the
// alien's column is what tells a hit from a miss: it cowers after a hit and attacks after a miss.
TEST(CharacterReact, HitsAndMissesByWhatWasZapped) {
    struct Case {
        const char* name;
        InsideType zapped;
        int parasite;  // 0 none, 1 live, 2 already zapped
        CharacterStatus alien, bystander;
    };
    // The infected type appears three times because the type alone does not decide. It is a hit
    // only while a live parasite is there.
    const Case cases[] = {
        {"alien: a hit", InsideType::Alien, 0, CharacterStatus::Cowering, CharacterStatus::Escaping},
        {"king: a hit", InsideType::AlienKing, 0, CharacterStatus::Cowering, CharacterStatus::Escaping},
        {"live parasite: a hit", InsideType::Infected_Head, 1, CharacterStatus::Cowering,
         CharacterStatus::Escaping},
        {"zapped parasite: a miss", InsideType::Infected_Head, 2, CharacterStatus::Attacking,
         CharacterStatus::Escaping},
        {"no parasite: a miss", InsideType::Infected_Head, 0, CharacterStatus::Attacking,
         CharacterStatus::Escaping},
        {"human: a miss", InsideType::Human, 0, CharacterStatus::Attacking, CharacterStatus::Escaping},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReactionWorld w;
        Person target = MakePerson("Target", c.zapped);
        // With 0 no parasite is added at all. With 2 there is one, marked as zapped before the
        // person has started.
        if (c.parasite) AddParasite(target)->zapped = c.parasite == 2;
        Person alien = MakePerson("Alien", InsideType::Alien);
        Person bystander = MakePerson("Bystander", InsideType::Human);
        Watch(alien, {target.c});
        Watch(bystander, {target.c});
        w.Step(2);
        target.c->TriggerReactions();
        EXPECT_EQ(alien.c->currentStatus, c.alien);
        EXPECT_EQ(bystander.c->currentStatus, c.bystander);
        // An alien that saw a hit stays cowering.
        w.Step(200);
        // 200 frames are more than 3 s, well past the cowering time, so a late change to attacking
        // would show.
        EXPECT_EQ(alien.c->currentStatus, c.alien);
    }
}

TEST(CharacterReact, OnlyDefaultAndCoweringPeopleReact) {
    for (auto status : {CharacterStatus::Escaping, CharacterStatus::Attacking, CharacterStatus::Recovering,
                        CharacterStatus::BeingShot, CharacterStatus::Dead}) {
        SCOPED_TRACE(engine::EnumName(status));
        ReactionWorld w;
        Person victim = MakePerson("Victim", InsideType::Human);
        Person alien = MakePerson("Alien", InsideType::Alien);
        Watch(alien, {victim.c});
        w.Step(2);
        // Set after start-up and just before the zap. From Default, this alien would go to
        // Attacking when a human is zapped.
        alien.c->SetCurrentStatus(status);
        victim.c->TriggerReactions();
        EXPECT_EQ(alien.c->currentStatus, status);
    }
}

TEST(CharacterReact, AnInfectedPersonReactsToItsOwnZapAndEscapesOnceThParasiteIsGone) {
    ReactionWorld w;
    Person sick = MakePerson("Sick", InsideType::Infected_Head);
    game::Parasite* parasite = AddParasite(sick);
    RecordingAction* escape = MakeAction(CharacterStatus::Escaping);
    sick.c->scriptedEscape = {escape};
    w.Step(2);
    // Nothing was passed to Watch here: an infected person counts its own parasite as an enemy.
    EXPECT_EQ(sick.c->enemiesTillEscape, 1);

    // The gun's order: reactions, then the parasite is marked.
    sick.c->TriggerReactions();
    // The order matters. The reaction has to see a live parasite to count as a hit; marked first,
    // the zap would be taken for a miss.
    sick.c->ChangeInfectedStatus(true);
    EXPECT_EQ(sick.c->currentStatus, CharacterStatus::Escaping);
    w.Step(200);
    EXPECT_EQ(escape->runs, 0);  // waits while the parasite is being removed
    // The escape waits on this reference, so clearing it is what lets the person go on. It is
    // cleared before the object is destroyed, so the body does not point at something being
    // removed.
    sick.inside.body->parasite = nullptr;
    engine::Destroy(&parasite->gameObject());
    // The 1.5 s are counted from the parasite's removal and not from the zap: nothing after 89
    // frames, done after 92.
    w.Step(89);
    EXPECT_EQ(escape->runs, 0);
    w.Step(3);
    EXPECT_EQ(escape->runs, 1);
}

TEST(CharacterReact, ACowerListRunsInsteadOfDuckingAndSkipsTheWait) {
    ReactionWorld w;
    Person alien = MakePerson("Alien", InsideType::Alien);
    Person bystander = MakePerson("Bystander", InsideType::Human);
    // The second argument is how many frames the action lasts. It has already run when
    // TriggerReactions returns, but the escape has to wait until it ends.
    RecordingAction* cower = MakeAction(CharacterStatus::Cowering, 2);
    RecordingAction* escape = MakeAction(CharacterStatus::Escaping);
    bystander.c->scriptedCower = {cower};
    bystander.c->scriptedEscape = {escape};
    Watch(bystander, {alien.c});
    w.Step(2);
    alien.c->TriggerReactions();
    EXPECT_EQ(cower->runs, 1);
    EXPECT_EQ(bystander.outside.anim->GetInteger("AnimInt"), 0);  // no duck
    // Four frames are far below the 90 of the usual wait, so the escape can only have started
    // straight after the cower list.
    w.Step(4);
    EXPECT_EQ(escape->runs, 1);
}

TEST(CharacterAttack, TheAlienLosesTheLevelDropsItsDisguiseAndRunsToItsSpot) {
    ReactionWorld w;
    Person alien = MakePerson("Alien", InsideType::Alien, -1);
    auto* gun = engine::GameObject::Create("Gun", &alien.inside.body->transform());
    gun->SetLayer(Constants::layerHide);
    alien.inside.body->alienWeaponry = gun;
    alien.go().transform().SetPosition({0, 0, 10});
    // The alien stands unrotated at z = 10, so an offset of -5 makes its goal z = 5.
    alien.c->zapPlayerPosition = {0, 0, -5};  // an offset in its own frame
    alien.c->runSpeed = 6.0f;
    alien.c->forceRunAnimation = true;
    w.Step(2);

    alien.c->AlienAttack();
    // The level is lost the moment the attack begins, before the alien has moved or drawn its gun.
    EXPECT_EQ(game::GameControl::CurrentMode(), game::GameMode::Finished);
    EXPECT_EQ(alien.c->currentStatus, CharacterStatus::Attacking);
    EXPECT_EQ(alien.inside.mesh->layer(), Constants::layerShow);
    EXPECT_EQ(alien.outside.mesh->layer(), Constants::layerHide);
    EXPECT_TRUE(alien.inside.anim->GetBool("Force Run"));
    EXPECT_FLOAT_EQ(alien.inside.anim->GetFloat("Speed"), 6.0f);
    EXPECT_EQ(alien.inside.anim->GetInteger("AnimInt"), static_cast<int>(game::CharacterAnim::DrawGun));
    // The gun appears after 0.4 s, which is 24 frames: still hidden after 23, shown after 25.
    w.Step(23);  // 0.4 s
    EXPECT_EQ(gun->layer(), Constants::layerHide);
    w.Step(2);
    EXPECT_EQ(gun->layer(), Constants::layerShow);
    // The run of 5 m takes 50 frames. This brings the total to 55, so the alien has arrived and
    // finished turning.
    w.Step(30);  // 5 m at 6 m/s
    EXPECT_TRUE(engine::SamePosition(alien.go().transform().position(), {0, 0, 5}));
    // Facing the rig at the origin, turned 8.5 degrees off it.
    const glm::quat facing = engine::LookRotation({0, 0, -1}) * engine::AngleAxis(-8.5f, glm::vec3(0, 1, 0));
    EXPECT_TRUE(engine::SameRotation(alien.go().transform().rotation(), facing));
}

TEST(CharacterAttack, AnAlienArrivingEarlyWaitsOutTheGunsDelay) {
    ReactionWorld w;
    Person alien = MakePerson("Alien", InsideType::Alien, -1);
    auto* gun = engine::GameObject::Create("Gun", &alien.inside.body->transform());
    gun->SetLayer(Constants::layerHide);
    alien.inside.body->alienWeaponry = gun;
    // The alien starts in its final facing and 0.1 m from its goal, so the run is over long before
    // the gun is due.
    alien.go().transform().SetRotation(engine::LookRotation({0, 0, -1}) *
                                       engine::AngleAxis(-8.5f, {0, 1, 0}));
    alien.go().transform().SetPosition({0, 0, 10});
    // With this set the position is a point in the world. Taken as an offset, 9.9 would send the
    // alien far from where it stands.
    alien.c->zapInWorldSpace = true;
    alien.c->zapPlayerPosition = {0, 0, 9.9f};
    w.Step(2);
    alien.c->AlienAttack();
    w.Step(5);
    EXPECT_TRUE(engine::SamePosition(alien.go().transform().position(), {0, 0, 9.9f}));
    EXPECT_EQ(gun->layer(), Constants::layerHide);
    // 27 frames in all, past the 24 of the gun's delay. Arriving early must neither bring the gun
    // forward nor cancel it.
    w.Step(22);
    EXPECT_EQ(gun->layer(), Constants::layerShow);
}
