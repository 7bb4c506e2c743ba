#include <gtest/gtest.h>

#include <functional>

#include "engine/base/MathUtil.h"
#include "engine/core/Transform.h"
#include "game/characters/FaceControl.h"
#include "game/scripted/SAAnimTrigger.h"
#include "game/scripted/SAChangeAnimation.h"
#include "game/scripted/SAChangeExpression.h"
#include "game/scripted/SAModifyQuickDeath.h"
#include "game/scripted/SARemoveCharacter.h"
#include "game/scripted/SASetAnimSpeed.h"
#include "game/scripted/SASetRotation.h"
#include "game/scripted/ScriptedWorld.h"
#include "support/LogCapture.h"

using namespace scripted_test;
using game::CharacterAnim;
using game::CharacterStatus;

namespace {

// Every one-step action acts once its preamble passes, in the frame after its delay, and never
// for a person outside its status.
struct OneStep {
    const char* name;
    std::function<game::ScriptedAction*(ScriptedWorld&)> make;
    std::function<void(game::Character*)> prepare;  // the person's state before the run
    std::function<bool(ScriptedWorld&, game::Character*)> acted;
};

game::FaceControl* AddFace(game::Character* c) {
    auto* face = c->myOutside->gameObject().AddComponent<game::FaceControl>();
    c->myOutside->face = face;
    return face;
}

std::vector<OneStep> OneStepCases() {
    return {
        {"change animation",
         [](ScriptedWorld& w) {
             auto* a = w.Action<game::SAChangeAnimation>();
             a->changeAnim = CharacterAnim::Sneak;
             return a;
         },
         [](game::Character*) {},
         [](ScriptedWorld& w, game::Character* c) { return w.AnimOf(c) == int(CharacterAnim::Sneak); }},
        {"change expression",
         [](ScriptedWorld& w) {
             auto* a = w.Action<game::SAChangeExpression>();
             a->expression = game::FacialExpressions::Angry;
             return a;
         },
         [](game::Character* c) { AddFace(c); },
         [](ScriptedWorld&, game::Character* c) {
             return c->myOutside->face->currentExpression == game::FacialExpressions::Angry;
         }},
        {"anim speed carries the person's multiplier",
         [](ScriptedWorld& w) {
             auto* a = w.Action<game::SASetAnimSpeed>();
             a->animSpeed = 3.0f;
             return a;
         },
         [](game::Character* c) { c->animSpeedMultiplier = 0.5f; },
         [](ScriptedWorld& w, game::Character* c) { return w.SpeedOf(c) == 1.5f; }},
        {"rotation is world, whatever the parent",
         [](ScriptedWorld& w) {
             auto* a = w.Action<game::SASetRotation>();
             a->setRotation = {0.0f, 90.0f, 0.0f};
             return a;
         },
         [](game::Character* c) {
             auto* parent = engine::GameObject::Create("Parent");
             parent->transform().SetRotation(engine::Euler(0.0f, 45.0f, 0.0f));
             c->transform().SetParent(&parent->transform(), true);
         },
         [](ScriptedWorld&, game::Character* c) {
             return engine::SameRotation(c->transform().rotation(), engine::Euler(0.0f, 90.0f, 0.0f));
         }},
        {"quick death", [](ScriptedWorld& w) { return w.Action<game::SAModifyQuickDeath>(); },
         [](game::Character*) {}, [](ScriptedWorld&, game::Character* c) { return c->quickDeath; }},
    };
}

}  // namespace

TEST(StagingOneStepActions, ActAfterTheDelayOnlyInTheirStatus) {
    for (const OneStep& step : OneStepCases()) {
        for (CharacterStatus status : {CharacterStatus::Default, CharacterStatus::Escaping}) {
            SCOPED_TRACE(testing::Message() << step.name << " status " << int(status));
            ScriptedWorld w;
            game::Character* person = w.Person();
            step.prepare(person);
            game::ScriptedAction* action = step.make(w);
            action->statusForAction = CharacterStatus::Default;
            action->startDelay = 0.25f;  // 15 frames
            person->currentStatus = status;
            person->hitpoints = 0;  // a Default action for a person away from Default is dropped
            auto* run = w.StartAction(action, person);
            w.Step(14);
            EXPECT_FALSE(step.acted(w, person));
            w.StepUntilDone(run, 5);
            ASSERT_TRUE(run->done());
            EXPECT_EQ(step.acted(w, person), status == CharacterStatus::Default);
        }
    }
}

TEST(SAAnimTrigger, FiresTheChosenTriggerOnBothBodies) {
    for (bool triggerA : {true, false}) {
        SCOPED_TRACE(triggerA);
        ScriptedWorld w;
        game::Character* person = w.Person();
        auto* inside =
            engine::GameObject::Create("Inside", &person->transform())->AddComponent<game::CharacterBody>();
        inside->anim = inside->gameObject().AddComponent<engine::Animator>();
        person->myInside = inside;
        auto* a = w.Action<game::SAAnimTrigger>();
        a->triggerA = triggerA;
        w.StepUntilDone(w.StartAction(a, person), 5);
        const std::string_view fired =
            triggerA ? game::Constants::animTrigger_AID : game::Constants::animTrigger_BID;
        const std::string_view other =
            triggerA ? game::Constants::animTrigger_BID : game::Constants::animTrigger_AID;
        for (const game::CharacterBody* body : {inside, person->myOutside.Get()}) {
            EXPECT_TRUE(body->anim->GetTrigger(fired));
            EXPECT_FALSE(body->anim->GetTrigger(other));
        }
    }
}

TEST(SARemoveCharacter, HidesPuffsOrRemovesAsItsFlagsSay) {
    enum class Outcome { Hidden, RemovedLater, RemovedNow };
    struct Case {
        const char* name;
        bool hide, withParticles;
        Outcome outcome;
    };
    const Case cases[] = {
        {"hide wins over particles", true, true, Outcome::Hidden},
        {"with particles", false, true, Outcome::RemovedLater},
        {"plain", false, false, Outcome::RemovedNow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedWorld w;
        game::Character* person = w.Person();
        auto* mesh = engine::GameObject::Create("Mesh", &person->myOutside->transform());
        mesh->SetLayer(game::Constants::layerOutside);
        person->myOutside->meshGOs.push_back(mesh);
        engine::Ref<game::Character> ref(person);
        auto* a = w.Action<game::SARemoveCharacter>();
        a->hide = c.hide;
        a->withParticles = c.withParticles;
        auto* run = w.StartAction(a, person);
        w.Step(2);
        ASSERT_TRUE(run->done());
        switch (c.outcome) {
            case Outcome::Hidden:
                ASSERT_TRUE(ref);
                EXPECT_EQ(mesh->layer(), game::Constants::layerHide);
                w.Step(120);
                EXPECT_TRUE(ref);
                break;
            case Outcome::RemovedLater:
                EXPECT_TRUE(ref);  // the puff plays first
                w.Step(120);
                EXPECT_FALSE(ref);
                break;
            case Outcome::RemovedNow:
                EXPECT_FALSE(ref);
                break;
        }
    }
}

TEST(SARemoveCharacter, WithParticlesLeavesTheAlienKing) {
    ScriptedWorld w;
    testing_support::LogCapture log;
    game::Character* king = w.Person();
    king->alienKingScript = king->gameObject().AddComponent<game::AlienKing>();
    engine::Ref<game::Character> ref(king);
    auto* a = w.Action<game::SARemoveCharacter>();
    a->withParticles = true;
    w.StartAction(a, king);
    w.Step(120);
    EXPECT_TRUE(ref);
    EXPECT_TRUE(log.HasWarning("You cannot destroy the Alien King"));
}
