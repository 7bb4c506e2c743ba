#include <gtest/gtest.h>

#include "engine/base/MathUtil.h"
#include "engine/core/Transform.h"
#include "game/scripted/SAChangeEscapeRoute.h"
#include "game/scripted/SAEscapeSmoke.h"
#include "game/scripted/SAEscapeTeleport.h"
#include "game/scripted/SAFollowGameObject.h"
#include "game/scripted/SAHorsebackEscape.h"
#include "game/scripted/SAParent.h"
#include "game/scripted/SATeleportIn.h"
#include "game/scripted/ScriptedWorld.h"

using namespace scripted_test;
using game::CharacterAnim;
using game::CharacterStatus;

namespace {

engine::GameObject* Spot(const engine::Vector3& at, float yaw = 0.0f, bool active = true) {
    auto* o = engine::GameObject::Create("Spot");
    o->transform().SetPositionAndRotation(at, engine::Euler(0.0f, yaw, 0.0f));
    o->SetActive(active);
    return o;
}

engine::GameObject* AddMesh(game::Character* c) {
    auto* mesh = engine::GameObject::Create("Mesh", &c->myOutside->transform());
    mesh->SetLayer(game::Constants::layerOutside);
    c->myOutside->meshGOs.push_back(mesh);
    return mesh;
}

}  // namespace

TEST(SATeleportIn, ArrivesAtTheActionBehindTheOptionalEffect) {
    struct Case {
        bool effect;
        int arrivesAt, endsAt;  // earliest frames; the first frame is the preamble's
    };
    // With the effect: 1.2 s (72 frames) before the arrival, 0.6 s (36) after it. A wait that
    // ends on a frame boundary may take one frame more.
    for (const Case c : {Case{false, 1, 1}, Case{true, 73, 109}}) {
        SCOPED_TRACE(c.effect);
        ScriptedWorld w;
        game::Character* person = w.Person({5, 0, 5});
        person->startAnim = CharacterAnim::Sneak;
        auto* a = w.Action<game::SATeleportIn>();
        a->transform().SetPositionAndRotation({1, 2, 3}, engine::Euler(0.0f, 90.0f, 0.0f));
        a->useStartAnimAfterTeleport = true;
        engine::GameObject* effect = c.effect ? Spot({0, 0, 0}, 0.0f, false) : nullptr;
        a->teleportGO = effect;
        auto* run = w.StartAction(a, person);
        int arrivedAt = 0;
        for (int frame = 1; frame <= 200 && !run->done(); ++frame) {
            w.Step();
            if (!arrivedAt && person->transform().position() != engine::Vector3(5, 0, 5)) {
                arrivedAt = frame;
                if (effect) {
                    EXPECT_TRUE(effect->activeSelf());
                }
            }
        }
        EXPECT_GE(arrivedAt, c.arrivesAt);
        EXPECT_LE(arrivedAt, c.arrivesAt + 1);
        EXPECT_GE(run->endedAt, c.endsAt);
        EXPECT_LE(run->endedAt, c.endsAt + 2);
        EXPECT_TRUE(engine::SamePosition(person->transform().position(), {1, 2, 3}));
        EXPECT_TRUE(engine::SameRotation(person->transform().rotation(), engine::Euler(0.0f, 90.0f, 0.0f)));
        EXPECT_EQ(w.AnimOf(person), int(CharacterAnim::Sneak));
    }
}

TEST(SAFollowGameObject, PinsThePersonAtTheOffsetInTheTargetsFrameForever) {
    ScriptedWorld w;
    game::Character* person = w.Person({9, 9, 9});
    auto* a = w.Action<game::SAFollowGameObject>();
    engine::GameObject* target = Spot({1, 0, 0}, 90.0f);
    a->followObject = target;
    a->manualOffset = {0, 0, 2};  // 2 m ahead of the target
    a->manualEulerOffset = {0, 90, 0};
    auto* run = w.StartAction(a, person);
    EXPECT_TRUE(engine::SamePosition(person->transform().position(), {3, 0, 0}));  // no start delay
    target->transform().SetPositionAndRotation({0, 1, 0}, engine::Euler(0.0f, 0.0f, 0.0f));
    w.Step();
    EXPECT_TRUE(engine::SamePosition(person->transform().position(), {0, 1, 2}));
    EXPECT_TRUE(engine::SameRotation(person->transform().rotation(), engine::Euler(0.0f, 90.0f, 0.0f)));
    // Readiness is not checked again, and a lost target leaves the person where it was.
    person->currentStatus = CharacterStatus::Escaping;
    engine::Destroy(target);
    w.Step(30);
    EXPECT_FALSE(run->done());
    EXPECT_TRUE(engine::SamePosition(person->transform().position(), {0, 1, 2}));
}

TEST(SAParent, AttachesOrDetachesKeepingTheWorldPlace) {
    struct Case {
        const char* name;
        bool unparent, withParent;
        bool endsUnderNew, endsUnderOld;
    };
    const Case cases[] = {
        {"attach", false, true, true, false},
        {"unparent wins", true, true, false, false},
        {"nothing to attach to", false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedWorld w;
        game::Character* person = w.Person({1, 1, 1});
        engine::GameObject* oldParent = Spot({0, 0, 5}, 45.0f);
        person->transform().SetParent(&oldParent->transform(), true);
        engine::GameObject* newParent = Spot({3, 0, 0}, 90.0f);
        auto* a = w.Action<game::SAParent>();
        a->unparent = c.unparent;
        if (c.withParent) a->parentGO = newParent;
        w.StepUntilDone(w.StartAction(a, person), 5);
        EXPECT_EQ(person->transform().parent() == &newParent->transform(), c.endsUnderNew);
        EXPECT_EQ(person->transform().parent() == &oldParent->transform(), c.endsUnderOld);
        EXPECT_TRUE(engine::SamePosition(person->transform().position(), {1, 1, 1}));
    }
}

TEST(SAEscapeTeleport, GloatsThenHidesTheMeshesAfterTheEffect) {
    for (bool badKing : {false, true}) {
        SCOPED_TRACE(badKing);
        ScriptedWorld w;
        game::Character* person = w.Person({2, 0, 4});
        if (badKing) {
            auto* king = person->gameObject().AddComponent<game::AlienKing>();
            king->badMood = true;
            person->alienKingScript = king;
        }
        engine::GameObject* mesh = AddMesh(person);
        engine::GameObject* holder = Spot({0, 0, 0});
        engine::GameObject* effect = engine::GameObject::Create("Effect", &holder->transform());
        effect->SetActive(false);
        auto* a = w.Action<game::SAEscapeTeleport>();
        a->teleportObject = effect;
        engine::Ref<game::Character> ref(person);
        auto* run = w.StartAction(a, person);
        w.Step();
        EXPECT_EQ(w.AnimOf(person),
                  int(badKing ? CharacterAnim::StandAngry : CharacterAnim::Stand_Laugh_Still));
        EXPECT_TRUE(effect->activeSelf());
        EXPECT_EQ(effect->transform().parent(), nullptr);
        EXPECT_TRUE(engine::SamePosition(effect->transform().position(), {2, 0, 4}));
        w.Step(71);
        EXPECT_EQ(mesh->layer(), game::Constants::layerOutside);
        w.StepUntilDone(run, 5);
        EXPECT_GE(run->endedAt, 73);  // 1.2 s after the preamble's frame
        EXPECT_LE(run->endedAt, 74);
        EXPECT_EQ(mesh->layer(), game::Constants::layerHide);
        EXPECT_TRUE(ref);  // hidden, not removed
    }
}

TEST(SAEscapeSmoke, SneaksAlongTheRouteAfterTheSmoke) {
    struct Case {
        const char* name;
        int nodes;
        bool jump;
        int earliest, latest;  // frame the action ends in
    };
    // The preamble takes a frame and the gloat 15; the route is 1 m at 0.5 m/s (120 frames).
    const Case cases[] = {
        {"empty route ends once sneaking", 0, false, 16, 16},
        {"two nodes", 2, false, 134, 137},
        {"jump first, then the route from there", 1, true, 16 + 59, 16 + 62},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedWorld w;
        game::Character* person = w.Person({0, 0, 0});
        auto* a = w.Action<game::SAEscapeSmoke>();
        engine::GameObject* bomb = Spot({9, 9, 9}, 0.0f, false);
        a->smokeBomb = bomb;
        if (c.jump) a->sneakTeleport = Spot({0, 0, 4.5f});
        if (c.nodes >= 1) a->sneakRoute.push_back(Spot({0, 0, 0.5f}));
        a->sneakRoute.push_back(nullptr);  // skipped
        if (c.nodes >= 2) a->sneakRoute.push_back(Spot({0.5f, 0, 0.5f}));
        if (c.jump) a->sneakRoute[0]->transform().SetPosition({0, 0, 5});
        auto* run = w.StartAction(a, person);
        w.Step();
        EXPECT_TRUE(bomb->activeSelf());
        EXPECT_TRUE(engine::SamePosition(bomb->transform().position(), {0, 0, 0}));
        w.StepUntilDone(run, 400);
        EXPECT_GE(run->endedAt, c.earliest);
        EXPECT_LE(run->endedAt, c.latest);
        EXPECT_EQ(w.AnimOf(person), int(CharacterAnim::Sneak));
        EXPECT_FLOAT_EQ(w.SpeedOf(person), 0.5f);
        if (c.nodes == 2) {
            EXPECT_TRUE(engine::SamePosition(person->transform().position(), {0.5f, 0, 0.5f}));
            // Facing along the last leg (+X).
            EXPECT_TRUE(
                engine::SameRotation(person->transform().rotation(), engine::Euler(0.0f, 90.0f, 0.0f)));
        }
        if (c.jump) {
            EXPECT_TRUE(engine::SamePosition(person->transform().position(), {0, 0, 5}));
        }
    }
}

TEST(SAHorsebackEscape, ShowsTheHorseAfterTheSmokeAndSeatsThePerson) {
    ScriptedWorld w;
    game::Character* person = w.Person({4, 0, 0});
    auto* a = w.Action<game::SAHorsebackEscape>();
    a->smokeBombWait = 0.25f;  // 15 frames
    engine::GameObject* bomb = Spot({0, 0, 0}, 0.0f, false);
    engine::GameObject* horse = Spot({0, 0, 0}, 0.0f, false);
    engine::GameObject* saddle = engine::GameObject::Create("Saddle", &horse->transform());
    a->smokeBomb = bomb;
    a->horseGO = horse;
    a->horseParent = saddle;
    a->horseOffsetPos = {0, 1, 0};
    a->horseOffsetEuler = {0, 180, 0};
    auto* run = w.StartAction(a, person);
    w.Step();
    EXPECT_TRUE(bomb->activeSelf());
    EXPECT_FALSE(horse->activeSelf());
    w.Step(14);
    EXPECT_FALSE(horse->activeSelf());
    w.StepUntilDone(run, 3);
    EXPECT_EQ(run->endedAt, 16);
    EXPECT_TRUE(horse->activeSelf());
    EXPECT_EQ(person->transform().parent(), &saddle->transform());
    EXPECT_EQ(person->transform().localPosition(), engine::Vector3(0, 1, 0));
    EXPECT_TRUE(engine::SameRotation(person->transform().localRotation(), engine::Euler(0.0f, 180.0f, 0.0f)));
    EXPECT_EQ(w.AnimOf(person), int(CharacterAnim::Horse_Lance));
}

TEST(SAChangeEscapeRoute, ReplacesTheEscapeListOnlyWhenItActs) {
    for (CharacterStatus status : {CharacterStatus::Escaping, CharacterStatus::Default}) {
        ScriptedWorld w;
        game::Character* person = w.Person();
        auto* old = w.Action<game::ScriptedAction>("Old");
        auto* fresh = w.Action<game::ScriptedAction>("New");
        person->scriptedEscape = {old};
        person->currentStatus = status;
        auto* a = w.Action<game::SAChangeEscapeRoute>();
        a->statusForAction = CharacterStatus::Escaping;
        a->newEscapeRoute = {fresh, fresh};
        w.StepUntilDone(w.StartAction(a, person), 5);
        ASSERT_EQ(person->scriptedEscape.size(), status == CharacterStatus::Escaping ? 2u : 1u);
        EXPECT_EQ(person->scriptedEscape[0].Get(), status == CharacterStatus::Escaping ? fresh : old);
    }
}
