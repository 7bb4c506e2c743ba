/*
 * Plays the King's rant from his knock-down to the return of the camera, and checks the timing of
 * each stage in frames at 60 a second. KingWorld builds the camera, the dialogue box and the King.
 * A test then queues its lines, sets the King's status to Dead, which the rant waits for, and
 * starts the routine. From there the King gets up, the box opens as the camera swings to him, the
 * lines are spoken, his escape list runs and the camera goes back. The last test covers the mood
 * he shows on escaping.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/characters/AlienKing.h"
#include "game/characters/CharacterBody.h"
#include "game/characters/Parasite.h"
#include "game/characters/PeopleWorld.h"
#include "game/characters/Zappable.h"
#include "game/scripted/EscapeMood.h"
#include "game/ui/UITalkText.h"
#include "game/ui/UITransition.h"
#include "support/LogCapture.h"

using namespace game_test;
using namespace people_test;
using game::AlienKing;
using game::Constants;
using game::Dialogue;
using Anim = game::CharacterAnim;
using Face = game::FacialExpressions;

namespace {

// 15 frames. The tests use the same figure for the camera's swing, so changing it means changing
// the literal 15s in their step counts too.
constexpr float kBoxTime = 0.25f;

bool Near(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(a - b) < 1e-3f;
}
// Takes the absolute value because q and -q are the same rotation. A dot product of 1 - 1e-5
// corresponds to about half a degree between the two.
bool Near(const glm::quat& a, const glm::quat& b) {
    return std::abs(glm::dot(a, b)) > 1.0f - 1e-5f;
}

// A level whose camera rides on the player, a dialogue box, and the King ten metres ahead,
// facing the player, already registered with his section.
struct KingWorld : LevelWorld {
    Person king;
    AlienKing* boss = nullptr;
    game::UITalkText* talk = nullptr;
    engine::Transform* cam = nullptr;
    engine::RoutineHandle rant;

    KingWorld() {
        engine::GameObject* box = engine::GameObject::Create("DialogueBox", &ui->transform());
        box->SetActive(false);
        box->AddComponent<engine::RectTransform>();
        auto* transition = box->AddComponent<game::UITransition>();
        transition->transitionCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        transition->transitionTime = kBoxTime;
        ui->alienKingUI = transition;
        ui->talkNameText =
            engine::GameObject::Create("Name", &box->transform())->AddComponent<engine::Text>();
        engine::GameObject* line = engine::GameObject::Create("Line", &box->transform());
        talk = line->AddComponent<game::UITalkText>();
        talk->talkText = line->AddComponent<engine::Text>();
        ui->alienKingTalkText = talk;

        cam = &level->levelCamera->transform();
        // The false keeps the local values instead of the world pose, and the two lines after it
        // set them outright. This height and the 12 degree pitch are the resting pose that the
        // camera must regain after a rant.
        cam->SetParent(&player->transform(), false);
        cam->SetLocalPosition(Constants::playerCamHeight);
        cam->SetLocalRotation(engine::Euler(12.0f, 0.0f, 0.0f));
        LoadToStartPanel();

        king = MakePerson("King", InsideType::AlienKing);
        king.go().transform().SetPositionAndRotation({0, 0, 10}, engine::Euler(0, 180, 0));
        boss = king.go().AddComponent<AlienKing>();
        king.c->alienKingScript = boss;
        Step(2);  // started, and his start animation set
    }

    // Lines are spoken in the order they are added, so a test queues them all before StartRant().
    void Line(const char* speech, float maxWait, Anim anim = Anim::Idle) {
        Dialogue d;
        d.speech = speech;
        d.maxWaitTime = maxWait;
        d.animation = anim;
        boss->rant.push_back(d);
    }
    // The routine runs up to its first wait inside this call, so tests can check the speaker's
    // name, warnings or the first animation without stepping a frame.
    void StartRant() { rant = boss->StartRoutine(boss->Rant()); }
    bool Ranting() const { return engine::Runtime::Current().routines().IsRunning(rant); }
    // Falls back to the stored text while the visible one is empty, so a line counts as said
    // before any of it is on screen.
    std::string Said() const {
        return talk->talkText->text.empty() ? talk->storedText : talk->talkText->text;
    }
    bool BoxShown() const { return ui->alienKingUI->show; }
    int KingAnim() const { return king.inside.anim->GetInteger(Constants::animAnimIntID); }
    // Steps until the box shows, at most `frames` frames; returns the frames stepped.
    int StepUntilBox(int frames = 400) {
        // When the box never shows, the result is the limit itself, so a caller's check on the
        // frame count fails instead of the test hanging.
        int n = 0;
        while (!BoxShown() && n < frames) Step(), ++n;
        return n;
    }
};

}  // namespace

TEST(AlienKingRant, StartUpGivesTheKingHisCharacter) {
    KingWorld w;
    // Neither link is set by KingWorld; both come from the King's own start during the two frames
    // stepped at the end of its constructor.
    EXPECT_EQ(w.boss->myCharacter.Get(), w.king.c);
    EXPECT_EQ(w.level->sections[0].alienKingScript.Get(), w.boss);
}

TEST(AlienKingRant, WaitsForTheKnockDownThenSwingsSpeaksEscapesAndReturnsTheCamera) {
    KingWorld w;
    w.Line("You will never stop me!", 1.0f, Anim::StandAngry);
    RecordingAction* escape = MakeAction(CharacterStatus::Dead, 30);
    w.king.c->scriptedEscape = {escape};
    w.StartRant();
    EXPECT_EQ(w.ui->talkNameText->text, "Alien King");

    w.Step(30);  // still standing: nothing happens
    EXPECT_FALSE(w.BoxShown());
    EXPECT_NE(w.KingAnim(), static_cast<int>(Anim::Get_Up_Stand));

    w.king.c->currentStatus = CharacterStatus::Dead;
    w.Step();
    EXPECT_EQ(w.KingAnim(), static_cast<int>(Anim::Get_Up_Stand));
    const int getUp = w.StepUntilBox();
    // The table in the kneeling test gives this time as 2.8 s, which is 168 frames; two frames
    // either way are allowed.
    EXPECT_NEAR(getUp / 60.0, AlienKing::kGetUpTime, 2.0 / 60.0);

    w.Step(static_cast<int>(kBoxTime * 60) + 2);  // the swing and the frame after it
    const engine::Transform& k = w.king.go().transform();
    // rantLocalCamPos is an offset in the King's own space, so it is turned by his rotation before
    // his position is added. The player must go on facing forward: only the camera swings.
    EXPECT_TRUE(Near(w.cam->position(), k.position() + k.rotation() * w.boss->rantLocalCamPos));
    EXPECT_TRUE(Near(w.cam->rotation(), k.rotation() * w.boss->rantLocalCamRot));
    EXPECT_TRUE(Near(w.player->transform().forward(), glm::vec3(0, 0, 1)));
    EXPECT_EQ(w.Said(), "You will never stop me!");
    EXPECT_EQ(w.KingAnim(), static_cast<int>(Anim::StandAngry));

    // 60 frames for the one-second line and two spare. The escape lasts 30 frames, so the rant
    // must still be running here.
    w.Step(62);  // the line times out; the escape list starts and is waited for
    EXPECT_FALSE(w.BoxShown());
    EXPECT_EQ(escape->runs, 1);
    EXPECT_TRUE(w.Ranting());
    w.Step(30 + 32);  // the escape, then the 0.5 s camera return
    EXPECT_FALSE(w.Ranting());
    EXPECT_TRUE(Near(w.cam->localPosition(), Constants::playerCamHeight));
    EXPECT_TRUE(Near(w.cam->localRotation(), engine::Euler(12, 0, 0)));
}

TEST(AlienKingRant, GettingUpFollowsTheKneelingFlags) {
    struct Case {
        const char* name;
        bool fromKnees, noAnimChange;
        Anim getUp;       // the animation right after the knock-down is seen
        bool waits;       // 2.8 s pass before the box shows
        Anim duringLine;  // kneeling keeps the pose; the line's animation is not applied
    };
    const Case cases[] = {
        {"standing up", false, false, Anim::Get_Up_Stand, true, Anim::Wave},
        {"from the knees", true, false, Anim::Get_Up_Fail, true, Anim::Get_Up_Fail},
        {"no animation change", false, true, Anim::Idle, false, Anim::Wave},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KingWorld w;
        w.boss->rantFromKnees = c.fromKnees;
        w.boss->rantWithNoAnimChange = c.noAnimChange;
        // Leaves out the camera swing, which has its own test.
        w.boss->zoom = false;
        w.Line("Kneel!", 1.0f, Anim::Wave);
        // Set before the rant starts, so the knock-down is noticed within StartRant() and the
        // animation can be checked with no step between.
        w.king.c->currentStatus = CharacterStatus::Dead;
        w.StartRant();
        EXPECT_EQ(w.KingAnim(), static_cast<int>(c.getUp));
        const int frames = w.StepUntilBox();
        // 60 frames separate the two outcomes clearly: about 168 with the wait for getting up, and
        // only a few without it.
        EXPECT_EQ(frames > 60, c.waits) << frames;
        w.Step(2);
        EXPECT_EQ(w.Said(), "Kneel!");
        EXPECT_EQ(w.KingAnim(), static_cast<int>(c.duringLine));
    }
}

TEST(AlienKingRant, AnEarlyTapIsOnlyCountedAndASecondOneSkipsTheLine) {
    struct Case {
        const char* name;
        std::vector<int> tapFrames;  // frames after the line shows
        int advancesAt;              // frame after the line shows when the next one appears
    };
    // Each line lasts 2 s, so an unskipped one gives way at frame 120. A tap at frame 10 is too
    // early to skip but is remembered, so a second at 20 skips at once; a tap at 40 is late enough
    // to skip whether or not one came before it.
    const Case cases[] = {
        {"no tap: the line times out", {}, 120},         {"one early tap does not skip", {10}, 120},
        {"a second early tap skips", {10, 20}, 20},      {"a late first tap skips", {40}, 40},
        {"skipping is never early alone", {10, 40}, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KingWorld w;
        w.boss->zoom = false;
        w.boss->rantWithNoAnimChange = true;
        w.Line("first", 2.0f);
        w.Line("second", 2.0f);
        w.king.c->currentStatus = CharacterStatus::Dead;
        w.StartRant();
        w.StepUntilBox();
        while (w.Said() != "first") w.Step();
        int frame = 0;
        // The limit of 200 lets a line that never gives way fail the check below instead of
        // looping for ever.
        while (w.Said() == "first" && frame < 200) {
            // The tap goes in before the step that makes its frame: for t = 40 it is sent when
            // frame is 39, and the line should change as frame becomes 40, give or take one.
            for (int t : c.tapFrames)
                if (t == frame + 1) w.Tap();
            w.Step();
            ++frame;
        }
        EXPECT_EQ(w.Said(), "second");
        EXPECT_NEAR(frame, c.advancesAt, 1);
    }
}

TEST(AlienKingRant, WithoutWaitingForTheEscapeTheCameraReturnsWhileItRuns) {
    KingWorld w;
    w.boss->waitForEscape = false;
    w.boss->manualDelayWaitAfterRant = 0.0f;
    w.boss->rantWithNoAnimChange = true;
    w.Line("Farewell!", 0.5f);
    RecordingAction* escape = MakeAction(CharacterStatus::Dead, 600);
    w.king.c->scriptedEscape = {escape};
    w.king.c->currentStatus = CharacterStatus::Dead;
    w.StartRant();
    // 80 frames in all, far fewer than the escape's 600, so the rant has ended and the camera is
    // back while the King is still escaping.
    w.Step(15 + 2 + 31 + 32);  // swing, the frame after, the line, the return
    EXPECT_FALSE(w.Ranting());
    EXPECT_EQ(escape->runs, 1);
    EXPECT_TRUE(Near(w.cam->localPosition(), Constants::playerCamHeight));
}

TEST(AlienKingRant, TheCameraCanKeepLookingAtTheKingUntilToldToStop) {
    KingWorld w;
    w.boss->keeplookingTowardsAlienKing = true;
    w.boss->rantWithNoAnimChange = true;
    w.Line("Look at me!", 0.25f);
    w.king.c->currentStatus = CharacterStatus::Dead;
    w.StartRant();
    // The 16 is the quarter-second line plus a frame, and the 32 is the half second the camera
    // would otherwise spend returning. The rant is then over, yet the camera must still point at
    // the King's head.
    w.Step(15 + 2 + 16 + 32 + 5);
    EXPECT_FALSE(w.Ranting());
    const glm::vec3 toHead = glm::normalize(w.boss->HeadPoint() - w.cam->position());
    EXPECT_TRUE(Near(w.cam->forward(), toHead));

    w.boss->StopLookingAtAlienKing();
    // The camera returns only after being told to stop, and 35 frames cover the half second this
    // takes.
    w.Step(35);
    EXPECT_TRUE(Near(w.cam->localRotation(), engine::Euler(12, 0, 0)));
}

TEST(AlienKingRant, ObsoleteInteractsWarnAndTheBeforeRantListRunsDown) {
    KingWorld w;
    // A single default entry is enough to bring the warning about the old list.
    w.boss->interactBeforeRant.resize(1);
    RecordingAction* before = MakeAction(CharacterStatus::Dead, 10);
    w.boss->scriptedBeforeRant = {before};
    w.boss->rantWithNoAnimChange = true;
    w.king.c->currentStatus = CharacterStatus::Dead;
    // Capturing starts just before the rant, so the messages checked come from the rant and not
    // from building the level.
    testing_support::LogCapture log;
    w.StartRant();
    EXPECT_TRUE(log.HasWarning("King: Migrate interact before rant to scripted rant"));
    EXPECT_EQ(before->runs, 1);
    EXPECT_FALSE(w.BoxShown());  // the swing waits for the list
    // The list takes 10 frames and may be followed by two more before the box shows.
    EXPECT_LE(w.StepUntilBox(), 12);
}

TEST(AlienKingRant, AKingWithoutACharacterLogsAndEnds) {
    // A bare runtime will do here, but it has to exist before the King is created. With no
    // character there is nobody to wait for, so the routine must end within the StartRoutine call.
    engine::Runtime rt;
    auto* boss = engine::GameObject::Create("Lonely")->AddComponent<AlienKing>();
    testing_support::LogCapture log;
    const engine::RoutineHandle h = boss->StartRoutine(boss->Rant());
    EXPECT_TRUE(log.HasError("Lonely: the Alien King has no character to rant with"));
    EXPECT_FALSE(rt.routines().IsRunning(h));
}

TEST(AlienKingEscapeMood, ABadTemperedKingLeavesAngry) {
    for (bool bad : {false, true}) {
        SCOPED_TRACE(bad);
        KingWorld w;
        w.boss->badMood = bad;
        // Works on the character, while the mood flag sits on the King's script; KingWorld links
        // the two through alienKingScript.
        game::ShowEscapeMood(*w.king.c);
        EXPECT_EQ(w.KingAnim(), static_cast<int>(bad ? Anim::StandAngry : Anim::Stand_Laugh_Still));
    }
}
