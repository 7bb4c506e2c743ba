/*
 * Takes a Character through start-up, animation, zapping, death and its scripted lists, and checks
 * what that leaves in the level, the bodies and the animators. MakePerson only builds the objects;
 * start-up happens in the next Step, so the fields it reads have to be set in between. Routines
 * are started by hand: StartRoutine runs the first part at once, up to its first wait, and stepped
 * frames do the rest. Tests that follow the current section set the Scanning mode first. The
 * simplest rules are checked on a bare Runtime without a level.
 */
#include <gtest/gtest.h>

#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/PeopleWorld.h"
#include "game/flow/SkinManager.h"
#include "support/LogCapture.h"

using namespace game_test;
using namespace people_test;
using game::Constants;
using Anim = game::CharacterAnim;

namespace {

// The cast lets the count be compared with plain int literals without mixing signed and unsigned.
// The section must be below the number the world was built with.
int Registered(const LevelWorld& w, size_t section) {
    return static_cast<int>(w.level->sections[section].characterList.size());
}

}  // namespace

TEST(CharacterStartUp, RegistersInItsSectionWithItsCollidersOnTheZappableLayer) {
    struct Case {
        const char* name;
        bool exposed;
    };
    for (const Case& c : {Case{"disguised", false}, Case{"exposed", true}}) {
        SCOPED_TRACE(c.name);
        LevelWorld w(false, 2);
        // The level has its first frame before the person exists, as the person registers with it
        // during its own start-up.
        w.Step();
        Person p = MakePerson("Alien", InsideType::Alien, 1);
        p.c->isExposedAlien = c.exposed;
        p.c->animOffset = 0.25f;
        p.c->startAnim = Anim::Wave;
        w.Step();
        ASSERT_EQ(Registered(w, 1), 1);
        const auto& entry = w.level->sections[1].characterList[0];
        EXPECT_EQ(entry.character.Get(), p.c);
        // Both colliders are listed even though only one of them is switched on, so the level can
        // find the person from either body. The check stops the test here because the next lines
        // index the list.
        ASSERT_EQ(entry.colliders.size(), 2u);  // inside first, then outside
        EXPECT_EQ(entry.colliders[0].Get(), &p.inside.zappable->gameObject());
        EXPECT_EQ(entry.colliders[1].Get(), &p.outside.zappable->gameObject());
        EXPECT_EQ(p.c->myInside.Get(), p.inside.body);
        // The link has to run both ways: the person knows its inside body, and that body leads
        // back to the person.
        EXPECT_EQ(p.inside.body->characterScript.Get(), p.c);
        // Only the body the gun should hit is switched on; both sit on the zappable layer once on.
        EXPECT_EQ(p.inside.zappable->coll->enabled(), c.exposed);
        EXPECT_EQ(p.outside.zappable->coll->enabled(), !c.exposed);
        Body& on = c.exposed ? p.inside : p.outside;
        EXPECT_EQ(on.zappable->gameObject().layer(), Constants::layerZappable);
        EXPECT_TRUE(on.zappable->coll->isTrigger);
        // The offset goes to both bodies. With different offsets the inside would play out of step
        // with the outside that covers it.
        EXPECT_FLOAT_EQ(p.inside.anim->GetFloat("Offset"), 0.25f);
        EXPECT_FLOAT_EQ(p.outside.anim->GetFloat("Offset"), 0.25f);
        EXPECT_EQ(p.inside.mesh->layer(), c.exposed ? Constants::layerOutside : Constants::layerInside);
        EXPECT_EQ(p.outside.mesh->layer(), Constants::layerOutside);
        EXPECT_EQ(p.inside.anim->GetInteger("AnimInt"), 0);  // the start animation comes a frame later
        w.Step();
        EXPECT_EQ(p.inside.anim->GetInteger("AnimInt"), static_cast<int>(Anim::Wave));
        EXPECT_EQ(p.outside.anim->GetInteger("AnimInt"), static_cast<int>(Anim::Wave));
    }
}

TEST(CharacterStartUp, APassedSectionRemovesThePersonAndSectionMinusOneOnlySkipsRegistration) {
    LevelWorld w(false, 3);
    w.Step();
    game::GameControl::SetMode(game::GameMode::Scanning);
    // Nobody is in section 0 yet, so the check finds no alien there and the level moves on.
    w.level->CheckAliensLeft(false);  // section 0 is done
    ASSERT_EQ(w.level->currentSection(), 1);

    // Made for a section that is already over. It must neither join that section's list nor stay
    // in the scene.
    Person passed = MakePerson("Passed", InsideType::Alien, 0);
    MakePerson("Current", InsideType::Human, 1);
    Person loose = MakePerson("Loose", InsideType::Human, -1);
    loose.c->startAnim = Anim::Sit_Nod;
    const engine::Ref<Character> passedRef = passed.c;
    // The first frame starts the people, the second plays the start animation of the loose one.
    // The passed person is gone by then too.
    w.Step(2);
    EXPECT_FALSE(passedRef);
    EXPECT_EQ(Registered(w, 0), 0);
    EXPECT_EQ(Registered(w, 1), 1);
    EXPECT_EQ(Registered(w, 2), 0);
    // The unregistered person still animates and reacts.
    EXPECT_EQ(loose.outside.anim->GetInteger("AnimInt"), static_cast<int>(Anim::Sit_Nod));
    Person alien = MakePerson("Alien", InsideType::Alien, -1);
    Watch(loose, {alien.c});
    // Being outside a section does not cut a person off from reactions. Those run through the
    // Watch link and not through the level's lists.
    alien.c->TriggerReactions();
    EXPECT_EQ(loose.c->currentStatus, CharacterStatus::Escaping);  // its only enemy is gone
}

TEST(CharacterStartUp, TheInsideIsACopyOfTheSkinManagersTemplateForItsType) {
    LevelWorld w;
    engine::Scene* templates = w.rt.CreateScene("Templates", -1, true);
    auto* skeleton = engine::GameObject::Create("Skeleton", nullptr, templates);
    auto* skeletonBody = skeleton->AddComponent<game::CharacterBody>();
    auto* infected = engine::GameObject::Create("InfectedSkeleton", nullptr, templates);
    auto* infectedBody = infected->AddComponent<game::CharacterBody>();
    infectedBody->parasite =
        engine::GameObject::Create("Parasite", &infected->transform())->AddComponent<game::Parasite>();
    auto* skins = engine::GameObject::Create("Skins")->AddComponent<game::SkinManager>();
    // The place in this list picks the template: the first is used for Human, the second for
    // Infected_Head.
    skins->skeletonSkins = {skeletonBody, infectedBody};
    // Has to be set before the people start, because that is when each one makes its copy.
    game::GameControl::skinManager = skins;
    w.Step();

    Person human = MakePerson("Human", InsideType::Human);
    Person sick = MakePerson("Sick", InsideType::Infected_Head);
    Person king = MakePerson("King", InsideType::AlienKing);
    // MakePerson gives each person an inside of its own. Clearing that override makes start-up
    // turn to the templates.
    for (Person* p : {&human, &sick, &king}) p->c->overrideInside = nullptr;
    w.Step();
    // This is static and would outlive the world of this test, so it is cleared once start-up has
    // read it.
    game::GameControl::skinManager = nullptr;

    for (auto [p, from] : {std::pair{&human, skeletonBody}, {&sick, infectedBody}}) {
        game::CharacterBody* inside = p->c->myInside.Get();
        ASSERT_NE(inside, nullptr);
        // It has to be a new object. With a shared template, a change to one person's inside would
        // show in all the others.
        EXPECT_NE(inside, from);
        EXPECT_EQ(inside->transform().parent(), &p->go().transform());
        EXPECT_EQ(inside->characterScript.Get(), p->c);
    }
    // The copy's parasite reference points into the copy.
    ASSERT_TRUE(sick.c->myInside->parasite);
    // A plain copy of the field would still name the template's parasite, and zapping this person
    // would then mark that one.
    EXPECT_TRUE(sick.c->myInside->parasite->transform().IsChildOf(sick.go().transform()));
    EXPECT_FALSE(king.c->myInside);  // the King brings its own inside
}

TEST(CharacterStartUp, TheKingRegistersWithItsSectionAndUsesItsOwnBody) {
    LevelWorld w(false, 2);
    w.Step();
    // Made as a Human on purpose: once a king script is attached, start-up changes the type.
    Person p = MakePerson("Boss", InsideType::Human, 1);
    p.c->overrideInside = nullptr;
    auto* kingGO = engine::GameObject::Create("KingScript");
    auto* king = kingGO->AddComponent<game::AlienKing>();
    auto* kingBody = kingGO->AddComponent<game::CharacterBody>();
    p.c->alienKingScript = king;
    w.Step();
    EXPECT_EQ(p.c->setInsideType, InsideType::AlienKing);
    // With no override the body is taken from the object that carries the king script.
    EXPECT_EQ(p.c->myInside.Get(), kingBody);
    EXPECT_EQ(w.level->sections[1].alienKingScript.Get(), king);
    testing_support::LogCapture log;
    w.rt.Step(kStep);
    p.c->StartRoutine(p.c->DestroyWithPoof());
    // 60 frames are longer than the 0.6 s a normal removal takes, so a person that is merely late
    // to go would be noticed.
    w.Step(60);
    EXPECT_TRUE(log.HasWarning("You cannot destroy the Alien King"));
    EXPECT_FALSE(p.go().IsDestroying());
}

TEST(CharacterStartUp, ACarriedObjectIsHeldUntilDropped) {
    LevelWorld w;
    w.Step();
    Person p = MakePerson("Porter", InsideType::Human);
    auto* box = engine::GameObject::Create("Box", &p.go().transform());
    auto* rb = box->AddComponent<engine::Rigidbody>();
    p.c->heldObjectRB = rb;
    w.Step();
    // While it is held, the box follows its parent's transform. Gravity or a dynamic body would
    // pull it out of the porter's hands.
    EXPECT_FALSE(rb->useGravity);
    EXPECT_TRUE(rb->isKinematic);
    p.c->DropCarriedObject();
    EXPECT_TRUE(rb->useGravity);
    EXPECT_FALSE(rb->isKinematic);
    // Without a parent the box no longer moves with the porter and falls where it was let go. The
    // reference is cleared as well, so a second drop has nothing to act on.
    EXPECT_EQ(box->transform().parent(), nullptr);
    EXPECT_FALSE(p.c->heldObjectRB);
}

TEST(CharacterAnimation, SetAnimWritesEveryBodyAndDuckAndGetUpFailAlsoFireTriggerA) {
    struct Case {
        Anim anim;
        bool triggerA;
    };
    for (const Case& c : {Case{Anim::Duck, true}, Case{Anim::Get_Up_Fail, true}, Case{Anim::Wave, false},
                          Case{Anim::Get_Up_Stand, false}}) {
        SCOPED_TRACE(engine::EnumName(c.anim));
        LevelWorld w;
        Person p = MakePerson("P", InsideType::Human, -1);
        Body tutorial = MakeBody("Tutorial", &p.go().transform());
        // A third body, besides the inside and the outside. SetAnim has to reach it too, or it
        // would stay in its old pose.
        p.c->tutorialBody = tutorial.body;
        w.Step();
        p.c->SetAnim(c.anim, false);
        for (engine::Animator* a : {p.inside.anim, p.outside.anim, tutorial.anim}) {
            EXPECT_EQ(a->GetInteger("AnimInt"), static_cast<int>(c.anim));
            // Read without a Step in between, so the triggers are just as SetAnim left them.
            EXPECT_EQ(a->GetTrigger("Trigger_A"), c.triggerA);
        }
    }
}

TEST(CharacterAnimation, SpeedForceRunAndTriggersReachInsideAndOutside) {
    LevelWorld w;
    Person p = MakePerson("P", InsideType::Alien, -1);
    p.c->animSpeedMultiplier = 0.5f;
    p.c->forceRunAnimation = true;
    w.Step();
    // The multiplier is applied on the way to the animator: 3.0 times 0.5 gives the 1.5 checked
    // below.
    p.c->SetAnimSpeed(3.0f);
    p.c->ForceRunAnimation(false);  // the field decides
    // False fires Trigger_B; Trigger_A has to stay unset.
    p.c->SetAnimTrigger(false);
    for (engine::Animator* a : {p.inside.anim, p.outside.anim}) {
        EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 1.5f);
        EXPECT_TRUE(a->GetBool("Force Run"));
        EXPECT_TRUE(a->GetTrigger("Trigger_B"));
        EXPECT_FALSE(a->GetTrigger("Trigger_A"));
    }
}

TEST(CharacterAnimation, DefaultLayersFollowWhetherTheBodiesAreOne) {
    struct Case {
        const char* name;
        bool sameBody, exposed;
        int inside, outside;
    };
    const Case cases[] = {
        {"disguised", false, false, Constants::layerInside, Constants::layerOutside},
        {"exposed", false, true, Constants::layerOutside, Constants::layerOutside},
        {"one body", true, false, Constants::layerShow, Constants::layerShow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelWorld w;
        Person p = MakePerson("P", InsideType::Alien, -1);
        // Naming the outside as the inside makes both roles one body. It then takes the show
        // layer, since neither of the two separate layers would fit it.
        if (c.sameBody) p.c->overrideInside = p.outside.body;
        p.c->isExposedAlien = c.exposed;
        w.Step();
        // With one body, the inside that MakePerson built is not in use, so the outside's mesh is
        // checked in its place.
        EXPECT_EQ((c.sameBody ? p.outside : p.inside).mesh->layer(), c.sameBody ? c.outside : c.inside);
        EXPECT_EQ(p.outside.mesh->layer(), c.outside);
    }
}

// The result is true when the points left are zero or less. They are not held at zero: starting
// from 0 the call gives -1 and still reports a kill. An always invulnerable person keeps its
// points and never reports one.
TEST(CharacterZap, RemoveHPCountsDownUnlessAlwaysInvulnerable) {
    struct Case {
        bool alwaysInvulnerable;
        int hitpoints;
        bool kills;
        int after;
    };
    const Case cases[] = {
        {false, 1, true, 0}, {false, 2, false, 1}, {false, 0, true, -1}, {true, 1, false, 1}};
    for (const Case& c : cases) {
        engine::Runtime rt;
        // No Step is needed: the hit points work before the person has started, and without bodies
        // or a level.
        auto* ch = engine::GameObject::Create("P")->AddComponent<Character>();
        ch->alwaysInvulnerable = c.alwaysInvulnerable;
        ch->hitpoints = c.hitpoints;
        EXPECT_EQ(ch->RemoveHP(), c.kills);
        EXPECT_EQ(ch->hitpoints, c.after);
    }
}

TEST(CharacterZap, InvulnerabilityAddsUpAndBlocksZaps) {
    LevelWorld w;
    Person p = MakePerson("P", InsideType::Alien, -1);
    w.Step();
    p.c->TriggerInvulnerability(1.0f);
    w.Step(30);
    // The new second is added to what is left: 0.5 s remain, so protection ends 2 s after the
    // first call.
    p.c->TriggerInvulnerability(1.0f);  // half a second left, plus one
    EXPECT_TRUE(p.c->isInvulnerable);
    EXPECT_FALSE(p.c->IsZappable());
    // Restarting the timer would have ended it at 1.5 s. Still being protected at 1.83 s shows
    // that the times were added.
    w.Step(80);  // 1.83 s in
    EXPECT_TRUE(p.c->isInvulnerable);
    w.Step(12);  // 2.03 s in
    EXPECT_FALSE(p.c->isInvulnerable);
    EXPECT_TRUE(p.c->IsZappable());
}

// The same two statuses in which a person reacts to others. In the other five a shot must not
// count.
TEST(CharacterZap, OnlyDefaultAndCoweringPeopleAreZappable) {
    engine::Runtime rt;
    auto* ch = engine::GameObject::Create("P")->AddComponent<Character>();
    for (auto s : {CharacterStatus::Default, CharacterStatus::Cowering, CharacterStatus::Escaping,
                   CharacterStatus::Attacking, CharacterStatus::Recovering, CharacterStatus::BeingShot,
                   CharacterStatus::Dead}) {
        ch->SetCurrentStatus(s);
        EXPECT_EQ(ch->IsZappable(), s == CharacterStatus::Default || s == CharacterStatus::Cowering)
            << engine::EnumName(s);
    }
}

TEST(CharacterZap, TheInfectedStatusCountsTheParasiteOnce) {
    LevelWorld w(false, 2);
    w.Step();
    game::GameControl::SetMode(game::GameMode::Scanning);
    Person sick = MakePerson("Sick", InsideType::Infected_Head, 0);
    game::Parasite* parasite = AddParasite(sick);
    Person other = MakePerson("Other", InsideType::Alien, 0);
    w.Step();
    // One for the live parasite and one for the alien. The infected person itself is not counted a
    // second time.
    EXPECT_EQ(w.level->CountAliensLeft(true), 2);
    sick.c->ChangeInfectedStatus(true);
    EXPECT_TRUE(parasite->zapped);
    EXPECT_EQ(w.level->CountAliensLeft(true), 1);
    // The repeat must not take another one off. Counted twice, it would leave no aliens and end
    // the section while one is still standing.
    sick.c->ChangeInfectedStatus(true);  // already zapped: nothing
    EXPECT_EQ(w.level->currentSection(), 0);
    sick.inside.body->parasite = nullptr;
    engine::Destroy(&parasite->gameObject());
    // With false the call follows the parasite's removal and has the level check its section
    // again.
    sick.c->ChangeInfectedStatus(false);
    EXPECT_EQ(w.level->currentSection(), 0);  // the alien is still there
    // Written straight to the field, so nothing tells the level about this death. It only notices
    // at the next call, which is why the section changes there.
    other.c->currentStatus = CharacterStatus::Dead;
    sick.c->ChangeInfectedStatus(false);
    EXPECT_EQ(w.level->currentSection(), 1);
}

TEST(CharacterDeath, DeathRunsTheDeathListWarnsAboutOldTriggersAndCountsAliens) {
    struct Case {
        InsideType type;
        bool completes;
    };
    for (const Case& c : {Case{InsideType::Alien, true}, Case{InsideType::Human, false}}) {
        SCOPED_TRACE(engine::EnumName(c.type));
        LevelWorld w(false, 2);
        w.Step();
        game::GameControl::SetMode(game::GameMode::Scanning);
        Person p = MakePerson("Victim", c.type, 0);
        RecordingAction* last = MakeAction(CharacterStatus::Dead, 3);
        p.c->scriptedDeath = {last};
        // One empty entry is enough: the warning depends on the old list having any content at
        // all.
        p.c->interactOnDeath.resize(1);
        w.Step();
        testing_support::LogCapture log;
        // The part up to the first wait runs within this call, so the warning, the status and the
        // start of the death list can be checked before any frame passes.
        p.c->StartRoutine(p.c->SetStatusDead());
        EXPECT_TRUE(log.HasWarning("Victim: Migrate interact on death to scripted death"));
        EXPECT_EQ(p.c->currentStatus, CharacterStatus::Dead);
        EXPECT_EQ(last->runs, 1);
        EXPECT_EQ(w.level->currentSection(), 0);  // the death list plays first
        // The last action takes 3 frames, and only when it is over does an alien's death reach the
        // level.
        w.Step(3);
        // The human's section has no alien in it either and yet stays current, because a human's
        // death does not make the level check.
        EXPECT_EQ(w.level->currentSection(), c.completes ? 1 : 0);
    }
}

// The wait of 0.6 s is 36 frames, so the person is still there after 35 and gone after 37.
TEST(CharacterDeath, ThePuffRestartsDetachedAndThePersonGoesAfterSixTenths) {
    LevelWorld w;
    Person p = MakePerson("P", InsideType::Alien, -1);
    auto* poof = engine::GameObject::Create("Poof", &p.go().transform());
    poof->transform().SetLocalPosition({0, 1, 0});
    p.c->deathPoof = poof;
    w.Step();
    const engine::Ref<Character> person = p.c;
    p.c->StartRoutine(p.c->DestroyWithPoof());
    // The puff has to leave its parent before the person goes, or it would be destroyed along with
    // it. It keeps its place in the world: 1 m above a person at the origin.
    EXPECT_EQ(poof->transform().parent(), nullptr);
    EXPECT_EQ(poof->transform().position(), glm::vec3(0, 1, 0));
    EXPECT_TRUE(poof->activeSelf());
    w.Step(35);
    EXPECT_TRUE(person);
    w.Step(2);
    EXPECT_FALSE(person);
    EXPECT_NE(engine::Ref<engine::GameObject>(poof).Get(), nullptr);
}

TEST(CharacterDeath, DestroyOtherMovesThePuffAndRemovesOnlyTheOther) {
    LevelWorld w;
    Person p = MakePerson("P", InsideType::Infected_Head, -1);
    game::Parasite* parasite = AddParasite(p);
    // Well away from the person, so a puff that moved can be told from one that stayed where it
    // was.
    parasite->transform().SetPosition({2, 3, 4});
    auto* poof = engine::GameObject::Create("Poof", &p.go().transform());
    // Starts switched off, so the routine has to turn it on as well as move it.
    poof->SetActive(false);
    p.c->deathPoof = poof;
    w.Step();
    const engine::Ref<engine::GameObject> other = &parasite->gameObject();
    p.c->StartRoutine(p.c->DestroyOtherWithPoof(&parasite->gameObject()));
    EXPECT_TRUE(poof->activeSelf());
    EXPECT_EQ(poof->transform().position(), glm::vec3(2, 3, 4));
    // One frame past the same 0.6 s wait as for a person's own removal.
    w.Step(37);
    EXPECT_FALSE(other);
    EXPECT_TRUE(engine::Ref<Character>(p.c));
}

TEST(CharacterActions, TheNormalListHoldsWhileRecoveringAndResumesInDefault) {
    LevelWorld w;
    Person p = MakePerson("Walker", InsideType::Human, -1);
    RecordingAction* first = MakeAction(CharacterStatus::Default, 5);
    RecordingAction* second = MakeAction();
    // The empty entry in the middle is stepped over, but it still takes up a place in the list.
    p.c->scriptedNormal = {first, nullptr, second};
    w.Step(2);  // the list starts a frame after start-up
    EXPECT_EQ(first->runs, 1);
    p.c->SetCurrentStatus(CharacterStatus::Recovering);
    // Ten frames are more than the five the first action needs. It finishes, and the list then
    // waits instead of going on.
    w.Step(10);
    EXPECT_EQ(second->runs, 0);
    p.c->SetCurrentStatus(CharacterStatus::Default);
    w.Step(2);
    EXPECT_EQ(second->runs, 1);
    // The cursor stands past all three entries, the empty one included. Index 0 is the cursor of
    // the normal list.
    EXPECT_EQ(p.c->nextScriptedAction[0], 3);
}

// In each case the first action is still playing when the status changes, and the second shows
// whether the list went on. The last case keeps its status, which proves that the second action
// can run at all.
TEST(CharacterActions, ListsEndWhenTheirStatusIsLeft) {
    struct Case {
        const char* name;
        CharacterStatus list, leaveTo;
        int hitpoints;
        bool secondRuns;
    };
    const Case cases[] = {
        {"normal list, no hit points left", CharacterStatus::Default, CharacterStatus::BeingShot, 0, false},
        {"cowering list", CharacterStatus::Cowering, CharacterStatus::Escaping, 1, false},
        {"cowering list kept", CharacterStatus::Cowering, CharacterStatus::Cowering, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelWorld w;
        Person p = MakePerson("P", InsideType::Human, -1);
        // Lets the person's own start-up pass first, so it cannot disturb the status set next.
        w.Step(2);
        p.c->SetCurrentStatus(c.list);
        RecordingAction* first = MakeAction(c.list, 3);
        RecordingAction* second = MakeAction(c.list);
        p.c->StartRoutine(p.c->RunScriptedActions({first, second}, c.list));
        p.c->SetCurrentStatus(c.leaveTo);
        // Having no hit points left is what makes leaving Default final. A person who is only
        // recovering would take the list up again.
        p.c->hitpoints = c.hitpoints;
        w.Step(10);
        // Back in Default, a list that was merely waiting would now run its second action. It must
        // not, because the list has ended.
        if (c.list == CharacterStatus::Default) p.c->SetCurrentStatus(CharacterStatus::Default);
        w.Step(3);
        EXPECT_EQ(second->runs, c.secondRuns ? 1 : 0);
    }
}

TEST(CharacterActions, AnActionMovingTheCursorBackLoopsTheNormalList) {
    LevelWorld w;
    Person p = MakePerson("Looper", InsideType::Human, -1);
    RecordingAction* step = MakeAction();
    RecordingAction* jump = MakeAction();
    // The cursor is moved while the action is still running. The list has to go on from there; if
    // it stepped from its own old position, it would end after one round.
    jump->onRun = [](Character& c) { c.SetNextScriptedAction(0, CharacterStatus::Default); };
    p.c->scriptedNormal = {step, jump};
    // Two frames for start-up, then one for each action: three rounds of two. Each action takes a
    // frame even when it ends at once, so the endless list cannot lock up a single Step.
    w.Step(2 + 2 * 3);
    EXPECT_GE(step->runs, 3);
    EXPECT_GE(jump->runs, 3);
}
