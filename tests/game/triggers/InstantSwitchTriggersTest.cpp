#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/base/MathUtil.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/level/LevelWorld.h"
#include "game/scripted/SAMoveWaypoints.h"
#include "game/scripted/SAWaitForTrigger.h"
#include "game/triggers/SetAnimNoCharacter.h"
#include "game/triggers/TriggerActivateGameObject.h"
#include "game/triggers/TriggerCharacter.h"
#include "game/triggers/TriggerInterruptMovement.h"
#include "game/triggers/TriggerParent.h"
#include "game/triggers/TriggerParticle.h"
#include "game/triggers/TriggerSetPosition.h"
#include "game/triggers/TriggerText.h"

using namespace game_test;
using game::CharacterAnim;
using game::GameControl;
using game::InteractPlayer;

namespace {

void Fire(game::Triggerable* t, bool reset) {
    InteractPlayer interaction(t, 0, reset);
    GameControl::Interact(&interaction);
}

void ExpectNearVec(const glm::vec3& a, const glm::vec3& b, const char* what) {
    EXPECT_LT(glm::length(a - b), 1e-4f) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ")";
}

}  // namespace

TEST(TriggerActivateGameObject, SwitchesEveryPresentObjectAndSkipsGoneOnes) {
    LevelWorld w;
    auto* a = engine::GameObject::Create("A");
    auto* b = engine::GameObject::Create("B");
    auto* gone = engine::GameObject::Create("Gone");
    a->SetActive(false);
    auto* t = engine::GameObject::Create("T")->AddComponent<game::TriggerActivateGameObject>();
    t->gameobjectToActivate = {a, gone, nullptr, b};
    engine::Destroy(gone);
    w.Step();
    Fire(t, false);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());
    Fire(t, true);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
}

TEST(TriggerParticle, PlaysAndStopsEachSystem) {
    LevelWorld w;
    auto* first = engine::GameObject::Create("Sparks")->AddComponent<engine::ParticleSystem>();
    auto* second = engine::GameObject::Create("Smoke")->AddComponent<engine::ParticleSystem>();
    first->playOnAwake = second->playOnAwake = false;
    auto* t = engine::GameObject::Create("T")->AddComponent<game::TriggerParticle>();
    t->particleSystems = {first, nullptr, second};
    w.Step();
    Fire(t, false);
    EXPECT_TRUE(first->isPlaying());
    EXPECT_TRUE(second->isPlaying());
    Fire(t, true);
    EXPECT_FALSE(first->isPlaying());
    EXPECT_FALSE(second->isPlaying());
}

TEST(TriggerText, ChangesOnlyWhatIsAskedAndResetRestoresTheStartState) {
    struct Case {
        bool changeText, changeColor;
    };
    const engine::Color startColor{0, 0, 1, 1}, newColor{1, 0, 0, 1}, authoredReset{0, 1, 0, 1};
    for (Case c : {Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << c.changeText << c.changeColor);
        LevelWorld w;
        auto* text = engine::GameObject::Create("Sign")->AddComponent<engine::Text>();
        text->text = "OPEN";
        text->color = startColor;
        auto* t = engine::GameObject::Create("T")->AddComponent<game::TriggerText>();
        t->textTMP = text;
        t->changeText = c.changeText;
        t->newText = "CLOSED";
        t->resetText = "authored";  // replaced by what the sign holds at start
        t->changeColor = c.changeColor;
        t->newColor = newColor;
        t->resetColor = authoredReset;
        w.Step();
        Fire(t, false);
        Fire(t, false);
        EXPECT_EQ(text->text, c.changeText ? "CLOSED" : "OPEN");
        EXPECT_EQ(text->color, c.changeColor ? newColor : startColor);
        Fire(t, true);
        EXPECT_EQ(text->text, "OPEN");
        EXPECT_EQ(text->color, startColor);
    }
}

TEST(TriggerParent, MovesTheChildUnderTheParentOrTheRootKeepingItsWorldPose) {
    for (bool withParent : {true, false}) {
        SCOPED_TRACE(withParent);
        LevelWorld w;
        auto* start = engine::GameObject::Create("Start");
        start->transform().SetPosition({5, 0, 0});
        auto* cart = engine::GameObject::Create("Cart");
        cart->transform().SetPosition({0, 0, 10});
        cart->transform().SetRotation(engine::Euler(0, 90, 0));
        auto* child = engine::GameObject::Create("Rider", &start->transform());
        child->transform().SetLocalPosition({1, 2, 3});
        auto* t = engine::GameObject::Create("T")->AddComponent<game::TriggerParent>();
        t->childGO = child;
        if (withParent) t->triggerParentGO = cart;
        t->resetParentGO = start;
        w.Step();
        Fire(t, false);
        EXPECT_EQ(child->transform().parent(), withParent ? &cart->transform() : nullptr);
        ExpectNearVec(child->transform().position(), {6, 2, 3}, "world position kept");
        Fire(t, true);
        EXPECT_EQ(child->transform().parent(), &start->transform());
        ExpectNearVec(child->transform().localPosition(), {1, 2, 3}, "back at its place");
    }
}

TEST(TriggerSetPosition, PlacesInParentOrWorldSpaceAndResetDoesTheSame) {
    for (bool local : {true, false}) {
        for (bool reset : {false, true}) {
            SCOPED_TRACE(testing::Message() << local << reset);
            LevelWorld w;
            auto* parent = engine::GameObject::Create("Parent");
            parent->transform().SetPosition({10, 0, 0});
            auto* box = engine::GameObject::Create("Box", &parent->transform());
            auto* t = engine::GameObject::Create("T")->AddComponent<game::TriggerSetPosition>();
            t->setObject = box;
            t->local = local;
            t->setObjectPosition = {1, 2, 3};
            t->setObjectRotation = {0, 90, 0};
            w.Step();
            Fire(t, reset);
            const engine::Transform& tr = box->transform();
            ExpectNearVec(local ? tr.localPosition() : tr.position(), {1, 2, 3}, "position");
            ExpectNearVec(tr.forward(), {1, 0, 0}, "facing +X");
        }
    }
}

TEST(SetAnimNoCharacter, ShowsTheNumberAndFiresTriggerAForTheOneShots) {
    struct Case {
        CharacterAnim anim;
        bool triggerA;
    };
    for (Case c : {Case{CharacterAnim::Duck, true}, Case{CharacterAnim::Get_Up_Fail, true},
                   Case{CharacterAnim::Wave, false}}) {
        SCOPED_TRACE(engine::EnumName(c.anim));
        LevelWorld w;
        auto* animator = engine::GameObject::Create("Figure")->AddComponent<engine::Animator>();
        auto* t = engine::GameObject::Create("T")->AddComponent<game::SetAnimNoCharacter>();
        t->anim = animator;
        t->triggerAnim = c.anim;
        t->resetAnim = CharacterAnim::Idle;
        w.Step();
        Fire(t, false);
        EXPECT_EQ(animator->GetInteger("AnimInt"), static_cast<int>(c.anim));
        EXPECT_EQ(animator->GetTrigger("Trigger_A"), c.triggerA);
        Fire(t, true);
        EXPECT_EQ(animator->GetInteger("AnimInt"), static_cast<int>(CharacterAnim::Idle));
    }
}

TEST(SetAnimNoCharacter, ShowsTheStartAnimAtStartAndOnReEnableOnlyWhenAsked) {
    for (bool resetOnEnable : {false, true}) {
        SCOPED_TRACE(resetOnEnable);
        LevelWorld w;
        auto* animator = engine::GameObject::Create("Figure")->AddComponent<engine::Animator>();
        auto* t = engine::GameObject::Create("T")->AddComponent<game::SetAnimNoCharacter>();
        t->anim = animator;
        t->startAnim = CharacterAnim::Wave;
        t->triggerAnim = CharacterAnim::DanceClap;
        t->resetOnEnable = resetOnEnable;
        w.Step();
        EXPECT_EQ(animator->GetInteger("AnimInt"), static_cast<int>(CharacterAnim::Wave));
        t->Trigger();
        t->gameObject().SetActive(false);
        t->gameObject().SetActive(true);
        EXPECT_EQ(animator->GetInteger("AnimInt"),
                  static_cast<int>(resetOnEnable ? CharacterAnim::Wave : CharacterAnim::DanceClap));
    }
}

TEST(ScriptedFlagTriggers, SetOnFireAndClearOnReset) {
    LevelWorld w;
    auto* person = engine::GameObject::Create("Person");
    auto* wait = person->AddComponent<game::SAWaitForTrigger>();
    auto* walkA = person->AddComponent<game::SAMoveWaypoints>();
    auto* walkB = person->AddComponent<game::SAMoveWaypoints>();
    auto* release = engine::GameObject::Create("Release")->AddComponent<game::TriggerCharacter>();
    release->actionToTrigger = wait;
    auto* stop = engine::GameObject::Create("Stop")->AddComponent<game::TriggerInterruptMovement>();
    stop->movementToInterrupt = {walkA, nullptr, walkB};
    w.Step();
    Fire(release, false);
    Fire(stop, false);
    EXPECT_TRUE(wait->trigger);
    EXPECT_TRUE(walkA->interrupt);
    EXPECT_TRUE(walkB->interrupt);
    Fire(release, true);
    Fire(stop, true);
    EXPECT_FALSE(wait->trigger);
    EXPECT_FALSE(walkA->interrupt);
    EXPECT_FALSE(walkB->interrupt);
}
