#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/UIControl.h"
#include "game/ui/UINumberUpdateAndAnim.h"
#include "game/ui/UIProgressIndicator.h"
#include "game/ui/UITalkText.h"
#include "game/ui/UITransition.h"
#include "support/LogCapture.h"

using namespace engine;
using game::UINumberUpdateAndAnim;

namespace {
constexpr double kStep = 1.0 / 60.0;

void Steps(Runtime& rt, int n) {
    for (int i = 0; i < n; ++i) rt.Step(kStep);
}

TEST(UINumberUpdateAndAnim, Formats) {
    struct Case {
        UINumberUpdateAndAnim::Format format;
        int number;
        const char* expected;
    };
    const Case cases[] = {
        {UINumberUpdateAndAnim::Format::Score, 1234, "1234"},
        {UINumberUpdateAndAnim::Format::Time, 125, "2:05"},
        {UINumberUpdateAndAnim::Format::Time, 59, "0:59"},
        {UINumberUpdateAndAnim::Format::Time, 60, "1:00"},
        {UINumberUpdateAndAnim::Format::TextBefore, 7, "x7"},
        {UINumberUpdateAndAnim::Format::TextAfter, 7, "7%"},
        {UINumberUpdateAndAnim::Format::TextBeforeAndAfter, 7, "x7%"},
    };
    Runtime rt;
    auto* label = GameObject::Create("label")->AddComponent<UINumberUpdateAndAnim>();
    label->addStringBefore = "x";
    label->addStringAfter = "%";
    for (const Case& c : cases) {
        label->format = c.format;
        EXPECT_EQ(label->FormatNumber(c.number), c.expected);
    }
}

TEST(UINumberUpdateAndAnim, MissingPartsAreReported) {
    Runtime rt;
    testing_support::LogCapture log;
    GameObject::Create("bare")->AddComponent<UINumberUpdateAndAnim>();
    EXPECT_TRUE(log.HasError("numberText not found on bare"));
    EXPECT_TRUE(log.HasError("thisRect not found on bare"));
}

// A label with a flat pop curve; frames when each number is written are recorded.
struct NumberLabel {
    Runtime rt;
    GameObject* object = GameObject::Create("score");
    Text* text = nullptr;
    UINumberUpdateAndAnim* number = nullptr;
    NumberLabel() {
        object->AddComponent<RectTransform>();
        text = object->AddComponent<Text>();
        number = object->AddComponent<UINumberUpdateAndAnim>();
        number->textAnimCurve = AnimationCurve::Linear(0, 1, 1, 2);
    }
    // Steps until the text changes, up to `limit` frames; the frame count it took.
    int FramesUntilChange(int limit = 100) {
        const std::string before = text->text;
        for (int i = 1; i <= limit; ++i) {
            rt.Step(kStep);
            if (text->text != before) return i;
        }
        return -1;
    }
};

TEST(UINumberUpdateAndAnim, WritesAtTheChangePoint) {
    NumberLabel l;
    l.rt.Step(kStep);
    l.number->UpdateText(5);
    EXPECT_TRUE(l.number->animInProgress);
    // The pop starts one frame in: 1/60, then 2/60 ... 12/60 = 0.2 at the 11th frame.
    EXPECT_EQ(l.FramesUntilChange(), 11);
    EXPECT_EQ(l.text->text, "5");
    EXPECT_NEAR(l.object->transform().localScale().x, 1.0f + 12.0f / 60.0f / 0.3f, 1e-4f);
    Steps(l.rt, 7);
    EXPECT_FALSE(l.number->animInProgress);
}

TEST(UINumberUpdateAndAnim, QueuedWhileHiddenShowInTurnFasterWhileMoreThanTwoWait) {
    NumberLabel l;
    l.object->SetActive(false);
    for (int n : {1, 2, 3}) l.number->UpdateText(n);
    EXPECT_FALSE(l.number->animInProgress);
    l.rt.Step(kStep);
    l.object->SetActive(true);
    // First pop halved (three waiting): written at 0.1 s, ends at 0.15 s.
    EXPECT_EQ(l.FramesUntilChange(), 5);
    EXPECT_EQ(l.text->text, "1");
    // Two waiting: full pops, each starting in the frame the last one ended, written 0.2 s in.
    EXPECT_EQ(l.FramesUntilChange(), 3 + 11);
    EXPECT_EQ(l.text->text, "2");
    EXPECT_EQ(l.FramesUntilChange(), 6 + 11);
    EXPECT_EQ(l.text->text, "3");
}

TEST(UINumberUpdateAndAnim, HiddenMidPopStillShowsTheRestLater) {
    NumberLabel l;
    l.rt.Step(kStep);
    l.number->UpdateText(1);
    l.number->UpdateText(2);
    Steps(l.rt, 14);
    ASSERT_EQ(l.text->text, "1");
    l.object->SetActive(false);
    l.rt.Step(kStep);
    l.object->SetActive(true);
    EXPECT_GT(l.FramesUntilChange(), 0);
    EXPECT_EQ(l.text->text, "2");
}

// A dialogue box: a shown panel with a typing label under it.
struct DialogueBox {
    Runtime rt;
    GameObject* box = GameObject::Create("box");
    GameObject* labelObject = GameObject::Create("label", &box->transform());
    Text* label = labelObject->AddComponent<Text>();
    game::UITalkText* talk = nullptr;
    DialogueBox() {
        Input::Install(rt);
        talk = labelObject->AddComponent<game::UITalkText>();
        talk->talkText = label;
        talk->totalTalkTime = 0.5f;
    }
    std::vector<int> Alphas() const {
        std::vector<int> out;
        for (int i = 0; i < label->characterCount(); ++i) out.push_back(label->vertexColors(i)[0].a);
        return out;
    }
};

TEST(UITalkText, RevealsCharacterByCharacter) {
    DialogueBox d;
    d.talk->totalTalkTime = 1.0f / 3.0f;  // a quarter character a frame
    d.rt.Step(kStep);
    d.talk->SpeakNewText("ab cd");  // five characters; the blank is left alone
    EXPECT_EQ(d.Alphas(), (std::vector<int>{0, 0, 255, 0, 0}));
    struct Case {
        int frames;  // since speaking; frame f reveals x = f / 4 characters
        std::vector<int> alphas;
    };
    const Case cases[] = {
        {1, {255, 64, 255, 0, 0}},      // x = 0.25: index 0 whole, index 1 a quarter
        {3, {255, 191, 255, 0, 0}},     // x = 0.75
        {7, {255, 255, 255, 0, 0}},     // x = 1.75: the partial one is the blank
        {11, {255, 255, 255, 191, 0}},  // x = 2.75
        {21, {255, 255, 255, 255, 255}},
    };
    int stepped = 0;
    for (const Case& c : cases) {
        for (; stepped < c.frames; ++stepped) d.rt.Step(kStep);
        EXPECT_EQ(d.Alphas(), c.alphas) << c.frames;
    }
    EXPECT_FALSE(d.talk->coroutineRunning);
}

TEST(UITalkText, TapShowsTheWholeLine) {
    DialogueBox d;
    d.rt.Step(kStep);
    d.talk->SpeakNewText("hello");
    Steps(d.rt, 3);
    ASSERT_EQ(d.Alphas()[4], 0);
    Input::InjectDown(10, 10);
    d.rt.Step(kStep);
    EXPECT_EQ(d.Alphas(), (std::vector<int>(5, 255)));
    EXPECT_FALSE(d.talk->coroutineRunning);
}

TEST(UITalkText, LineForAHiddenBoxTypesWhenShownAndHidingClearsIt) {
    DialogueBox d;
    d.box->SetActive(false);
    d.talk->SpeakNewText("hi");
    EXPECT_TRUE(d.talk->runCoroutineOnStart);
    EXPECT_EQ(d.label->text, "");
    d.box->SetActive(true);
    EXPECT_EQ(d.label->text, "hi");
    EXPECT_EQ(d.Alphas(), (std::vector<int>{0, 0}));
    Steps(d.rt, 40);
    EXPECT_EQ(d.Alphas(), (std::vector<int>{255, 255}));
    d.box->SetActive(false);
    EXPECT_EQ(d.label->text, "");
    EXPECT_FALSE(d.talk->textInfo.has_value());
}

TEST(UITalkText, SecondLineInTheSameFrameDoesNotDoubleTheSpeed) {
    DialogueBox d;
    d.rt.Step(kStep);
    d.talk->SpeakNewText("one");
    d.talk->SpeakNewText("two");
    d.rt.Step(kStep);
    EXPECT_FLOAT_EQ(d.talk->textTimer, static_cast<float>(kStep));
}

TEST(UIProgressIndicator, CurrentIsTallAndWonOrAheadByColour) {
    struct Case {
        int progress;
        std::vector<const char*> looks;  // per marker 0..5: "won", "current", "ahead"
    };
    const Case cases[] = {
        {0, {"current", "ahead", "ahead", "ahead", "ahead", "ahead"}},
        {3, {"won", "won", "won", "current", "ahead", "ahead"}},
        {6, {"won", "won", "won", "won", "won", "won"}},
    };
    const glm::vec4 won{0, 1, 0, 1}, ahead{0.5f, 0.5f, 0.5f, 1}, current{1, 1, 0, 1};
    for (const Case& c : cases) {
        Runtime rt;
        game::UIControl* ui = GameObject::Create("ui")->AddComponent<game::UIControl>();
        std::vector<game::UIProgressIndicator*> markers;
        std::vector<GameObject*> skulls;
        for (int i = 0; i < 6; ++i) {
            GameObject* o = GameObject::Create("marker");
            o->SetActive(false);
            o->AddComponent<RectTransform>();
            o->AddComponent<Image>();
            auto* m = o->AddComponent<game::UIProgressIndicator>();
            m->myPosition = i;
            m->completedColor = won;
            m->inCompleteColor = ahead;
            m->currentColor = current;
            GameObject* skull = GameObject::Create("skull");
            skull->SetActive(false);
            skull->AddComponent<RectTransform>();
            m->Skull = skull->AddComponent<game::UITransition>();
            m->Skull->transitionTime = 0.0f;
            skull->SetActive(true);
            markers.push_back(m);
            skulls.push_back(skull);
            ui->uiProgressIndicators.push_back(m);
        }
        game::UIControl::SetProgressIndicators(c.progress, 0);
        for (int i = 0; i < 6; ++i) {
            markers[i]->gameObject().SetActive(true);  // markers redraw when they show
            const std::string look = c.looks[i];
            const glm::vec2 size = markers[i]->myRect->sizeDelta;
            EXPECT_EQ(size, look == "current" ? glm::vec2(46, 80) : glm::vec2(46, 46)) << c.progress << i;
            EXPECT_EQ(markers[i]->myImage->color, look == "won"     ? won
                                                  : look == "ahead" ? ahead
                                                                    : current)
                << c.progress << i;
            EXPECT_EQ(skulls[i]->activeSelf(), look == "ahead") << c.progress << i;
        }
    }
}

TEST(UIControlZoneBadges, CurrentAndNextFallBackPastTheEnd) {
    struct Case {
        int zone;
        int badgeCount;
        std::string current, next;
    };
    const Case cases[] = {
        {1, 3, "zone1", "zone2"}, {2, 3, "zone2", "zone1"},  // the last zone has no next: badge 1
        {3, 3, "zone0", "zone1"}, {-1, 3, "zone0", "zone0"}, {0, 0, "", ""},
    };
    for (const Case& c : cases) {
        Runtime rt;
        game::UIControl* ui = GameObject::Create("ui")->AddComponent<game::UIControl>();
        for (int i = 0; i < c.badgeCount; ++i) ui->zones.push_back("zone" + std::to_string(i));
        Image* current = GameObject::Create("current")->AddComponent<Image>();
        Image* next = GameObject::Create("next")->AddComponent<Image>();
        current->sprite = next->sprite = "old";
        ui->currentZone = {current};
        ui->nextZone = {next, nullptr};
        game::UIControl::SetProgressIndicators(0, c.zone);
        EXPECT_EQ(current->sprite, c.current) << c.zone;
        EXPECT_EQ(next->sprite, c.next) << c.zone;
    }
}

}  // namespace

TEST(UITalkText, ALineWithNoLabelIsLoggedNotLost) {
    engine::Runtime rt;
    testing_support::LogCapture log;
    auto* talk = engine::GameObject::Create("Dialogue")->AddComponent<game::UITalkText>();
    rt.Step(kStep);
    talk->SpeakNewText("Hello, Earthling");
    EXPECT_TRUE(log.HasWarning("Dialogue: no talkText to show \"Hello, Earthling\""));
}
