/*
 * Runs scripted actions for one person in a loaded level and checks what they leave behind:
 * animation, shown name, tools, finish trigger, status and game mode. DialogueWorld builds the
 * level, person and host. Run starts an action's routine on the host, Track wraps it and sets
 * ended once it returns, and Step moves the frames on. The constructor already loads the level, so
 * a test wires its action and tools afterwards, but before Run.
 */
#include <gtest/gtest.h>

#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "game/level/LevelWorld.h"
#include "game/scripted/SADialogueNPC.h"
#include "game/scripted/SAShootPlayer.h"
#include "game/scripted/ScriptedWorld.h"
#include "game/triggers/TriggerWaypoint.h"

using game::CharacterAnim;
using game_test::FramedChangeTool;
using game_test::LevelWorld;

namespace {

// A level with a person and a host that runs one action for it.
struct DialogueWorld : LevelWorld {
    scripted_test::Host* host = engine::GameObject::Create("Host")->AddComponent<scripted_test::Host>();
    game::Character* person = nullptr;
    bool ended = false;

    DialogueWorld() {
        auto* o = engine::GameObject::Create("Person");
        person = o->AddComponent<game::Character>();
        person->characterSection = -1;
        auto* body = engine::GameObject::Create("Body", &o->transform())->AddComponent<game::CharacterBody>();
        body->anim = body->gameObject().AddComponent<engine::Animator>();
        person->myOutside = body;
        // Loading comes last, so the person's body and animator, which Anim() dereferences, are
        // wired before the level starts.
        LoadToStartPanel();
    }
    int Anim() const { return person->myOutside->anim->GetInteger(game::Constants::animAnimIntID); }
    void Run(game::ScriptedAction* a) { host->StartRoutine(Track(a->RunScriptedAction(person))); }

  private:
    // r is a by-value parameter, so it lives in this coroutine's frame while the action is
    // suspended. ended is not set back to false, so it can report on one Run per world.
    engine::Routine Track(engine::Routine r) {
        co_await r;
        ended = true;
    }
};

game::Dialogue Line(const char* speech, CharacterAnim anim, float maxWait) {
    game::Dialogue d;
    d.speech = speech;
    d.animation = anim;
    d.maxWaitTime = maxWait;
    return d;
}

}  // namespace

TEST(SADialogueNPC, EmptyRantStillNamesShowsHidesAndFires) {
    DialogueWorld w;
    auto* name = engine::GameObject::Create("Name")->AddComponent<engine::Text>();
    w.ui->talkNameText = name;
    auto* a = engine::GameObject::Create("Talk")->AddComponent<game::SADialogueNPC>();
    auto* finish = engine::GameObject::Create("Finish")->AddComponent<game::TriggerWaypoint>();
    a->triggerOnFinish = finish;
    a->nameNPC = "Grok";
    w.Run(a);
    // With rant left empty there is no line to wait for, so three frames are enough.
    w.Step(3);
    EXPECT_TRUE(w.ended);
    EXPECT_EQ(name->text, "Grok");
    EXPECT_EQ(w.Anim(), int(CharacterAnim::LookAround));
    EXPECT_TRUE(finish->triggered());
}

TEST(SADialogueNPC, PutsTheToolsAwayAndAdvancesLinesOnTimeOrTap) {
    DialogueWorld w;
    auto* tools = engine::GameObject::Create("Tools")->AddComponent<FramedChangeTool>();
    // 0.5 s is 30 frames: the check after 21 frames falls inside the wait, the one after 41 frames
    // past it.
    tools->swapTime = 0.5f;
    w.level->changeTool = tools;
    auto* a = engine::GameObject::Create("Talk")->AddComponent<game::SADialogueNPC>();
    a->rant = {Line("One", CharacterAnim::Sneak, 1.0f), game::Dialogue{},
               Line("Two", CharacterAnim::StandAngry, 5.0f)};
    w.Run(a);
    w.Step(1);
    EXPECT_EQ(tools->hides, 1);
    tools->gameObject().SetActive(false);  // put away, as the real changer leaves them
    w.Step(20);
    EXPECT_EQ(w.Anim(), 0);  // still waiting for the tools to go
    w.Step(20);
    EXPECT_EQ(w.Anim(), int(CharacterAnim::Sneak));
    w.Step(60);  // the first line runs out after 1 s; the empty one is skipped
    EXPECT_EQ(w.Anim(), int(CharacterAnim::StandAngry));
    // A tap early in a line is only counted; a second one advances it.
    w.Tap();
    w.Step(3);
    EXPECT_FALSE(w.ended);
    // This line may last 5 s, or 300 frames, and gets fewer than 60 here, so it has to be the
    // second tap that ends it.
    w.Step(30);
    w.Tap();
    w.Step(3);
    EXPECT_TRUE(w.ended);
    EXPECT_EQ(w.Anim(), int(CharacterAnim::LookAround));
    EXPECT_TRUE(tools->gameObject().activeSelf());  // they were out, so they come back
}

TEST(SAShootPlayer, LosesTheLevelUnlessItIsOverAndAttacks) {
    for (bool alreadyOver : {false, true}) {
        SCOPED_TRACE(alreadyOver);
        DialogueWorld w;
        // Both starting modes must end in Finished with the person attacking, so a level that is
        // already over does not stop the attack.
        game::GameControl::SetMode(alreadyOver ? game::GameMode::Finished : game::GameMode::Scanning);
        auto* a = engine::GameObject::Create("Shoot")->AddComponent<game::SAShootPlayer>();
        w.Run(a);
        w.Step(2);
        EXPECT_TRUE(w.ended);
        EXPECT_EQ(w.person->currentStatus, game::CharacterStatus::Attacking);
        EXPECT_EQ(game::GameControl::CurrentMode(), game::GameMode::Finished);
    }
}
