/*
 * Tests the gun and scanner models that stand on display: their demonstrations, and the way back
 * to rest when a demonstration is switched off. GunStand and ScannerStand each build a runtime, a
 * display and one model, then pass the display to the reward component. A test picks the stand
 * with InitReward, then turns the demonstration on and off with Preview, stepping frames in
 * between. The gun test reads the shots noted by RecordingGun, and the scanner tests read the
 * movement of the scanner's body.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/base/MathUtil.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterBody.h"
#include "game/tools/Gun.h"
#include "game/tools/Scanner.h"
#include "game/ui/DisplayReward.h"
#include "game/ui/RewardGun.h"
#include "game/ui/RewardScanner.h"

using engine::GameObject;

namespace {

// The step counts are seconds times 60, so 61 steps are just over one second.
constexpr double kStep = 1.0 / 60.0;

bool Near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-3f) {
    return glm::all(glm::lessThan(glm::abs(a - b), glm::vec3(eps)));
}
// Rotations are compared by the angle between them, so one limit covers all axes.
bool Near(const glm::quat& a, const glm::quat& b) {
    return engine::Angle(a, b) < 0.2f;
}

// Records the people it is asked to shoot, with the time.
class RecordingGun : public game::Gun {
    ENGINE_COMPONENT(RecordingGun)
  public:
    using Gun::StartShooting;
    // In firing order, stamped with the runtime's clock; the test takes the spacing of the shots
    // from here.
    std::vector<std::pair<double, game::Character*>> shots;
    // The base version is not called, so a shot leaves only this entry. The using line above keeps
    // any other StartShooting overloads of Gun callable, since declaring this one would otherwise
    // hide them.
    void StartShooting(game::Character* targetPerson) override {
        shots.emplace_back(engine::Time::time(), targetPerson);
    }
};

// A character with an outside and an inside body of one mesh each, so the test can read the layer
// of either one separately.
struct Dummy {
    game::Character* c = nullptr;
    GameObject *outsideMesh = nullptr, *insideMesh = nullptr;

    explicit Dummy(const char* name) {
        GameObject* go = GameObject::Create(name);
        c = go->AddComponent<game::Character>();
        // Returns the body and hands back its mesh through the reference parameter.
        auto body = [go](const char* bodyName, GameObject*& mesh) {
            auto* b = GameObject::Create(bodyName, &go->transform())->AddComponent<game::CharacterBody>();
            mesh = GameObject::Create("Mesh", &b->transform());
            b->meshGOs = {mesh};
            return b;
        };
        c->myOutside = body("Outside", outsideMesh);
        c->myInside = body("Inside", insideMesh);
    }
};

struct GunStand {
    // Has to come first: members are initialised in order, and the ones below already create
    // objects.
    engine::Runtime rt;
    game::DisplayReward* display = GameObject::Create("Display")->AddComponent<game::DisplayReward>();
    GameObject* mark = GameObject::Create("DummyMark");
    Dummy dummy{"Dummy"};
    game::RewardGun* reward = nullptr;
    RecordingGun* gun = nullptr;
    GameObject* inner = nullptr;
    // The pose the model is built in. The position is also where the gun must be again after its
    // demonstration.
    const glm::vec3 startPos{0.0f, 0.1f, 0.0f};
    const glm::quat startRot = engine::Euler(0.0f, 90.0f, 0.0f);

    explicit GunStand(bool victory) {
        // Away from the origin and turned, so a dummy that was not moved here cannot pass the
        // position check.
        mark->transform().SetLocalPosition({1.0f, 0.0f, 2.0f});
        mark->transform().SetLocalRotation(engine::Euler(0.0f, 180.0f, 0.0f));
        // The only mark the display is given. The test expects the dummy on it for the victory
        // stand as well as for the menu.
        display->demoGunTargetDummyResetGO_Menu = mark;
        GameObject* model = GameObject::Create("GunModel");
        model->transform().SetLocalPosition(startPos);
        model->transform().SetLocalRotation(startRot);
        inner = GameObject::Create("Inner", &model->transform());
        reward = model->AddComponent<game::RewardGun>();
        gun = model->AddComponent<RecordingGun>();
        reward->gunScript = gun;
        reward->childGO = inner;
        reward->targetDummy = dummy.c;
        reward->rotating = true;
        // The display is handed over before InitReward, and both come before the first frame, in
        // which the model is already turning.
        reward->SetDisplay(display);
        reward->InitReward(victory);
        Step();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) rt.Step(kStep);
    }
};

TEST(RewardGun, FiresAtItsDummyEveryThreeSecondsThenReturnsToTurning) {
    struct Case {
        const char* name;
        bool victory;
    } cases[] = {{"victory stand", true}, {"menu stand", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GunStand s(c.victory);
        game::RewardGun& r = *s.reward;
        engine::Transform& t = r.transform();
        // Dead and out of place, so that the reset done by Preview shows in both the status and
        // the position.
        s.dummy.c->SetCurrentStatus(game::CharacterStatus::Dead);
        s.dummy.c->transform().SetLocalPosition({5.0f, 5.0f, 5.0f});
        const double start = engine::Time::time();
        // Taken before Preview because the menu stand must come back to exactly this rotation.
        const glm::quat turnedTo = t.localRotation();  // it has been turning until now

        r.Preview(true);
        r.Preview(true);  // a second call does not start a second demonstration
        EXPECT_TRUE(r.firePowerDemo);
        EXPECT_FALSE(r.rotating);
        // The dummy dances again in its disguise, on its mark.
        EXPECT_EQ(s.dummy.c->GetCurrentStatus(), game::CharacterStatus::Default);
        EXPECT_TRUE(Near(s.dummy.c->transform().localPosition(), {1.0f, 0.0f, 2.0f}));
        EXPECT_EQ(s.dummy.insideMesh->layer(), 12);
        EXPECT_EQ(s.dummy.outsideMesh->layer(), 0);

        s.Step(61);  // in the firing pose; the crosswise pairs of settings
        EXPECT_TRUE(Near(t.localPosition(), c.victory ? r.victoryDemoPos : r.firePowerDemoPos));
        EXPECT_TRUE(
            Near(t.localRotation(), engine::Euler(c.victory ? r.firePowerDemoRot : r.victoryDemoRot)));
        // 61 + 420 frames make about 8 s. That is past the shots at 1, 4 and 7 s and short of the
        // next one, due at 10 s, so the count must be 3.
        s.Step(420);
        ASSERT_EQ(s.gun->shots.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(s.gun->shots[i].first - start, 1.0 + 3.0 * i, 0.05);
            EXPECT_EQ(s.gun->shots[i].second, s.dummy.c);
        }

        // Comes in the middle of the wait for a fourth shot. The wait has to be cut short: a frame
        // to notice, then 60 frames of return, come to about 62, whereas sitting it out would add
        // some 2 s and fire again.
        r.Preview(false);
        s.Step(30);
        EXPECT_FALSE(r.rotating);  // on its way back
        int frames = 30;
        for (; frames < 90 && !r.rotating; ++frames) s.Step();
        EXPECT_NEAR(frames, 62, 2);  // the wait ends in the next frame, then 1 s
        EXPECT_EQ(s.gun->shots.size(), 3u);
        EXPECT_TRUE(r.rotating);
        EXPECT_FALSE(r.DemonstrationRunning());
        EXPECT_TRUE(Near(t.localPosition(), s.startPos));
        // The victory stand ends in fixed settings: no rotation on the model, with the turn given
        // to the inner object and a set scale. The menu stand goes back to the rotation saved
        // before the demonstration and keeps its scale of 1.
        if (c.victory) {
            EXPECT_TRUE(Near(t.localRotation(), glm::quat(1, 0, 0, 0)));
            EXPECT_TRUE(
                Near(s.inner->transform().localRotation(), engine::Euler(r.childRotationForRotating)));
            EXPECT_TRUE(Near(t.localScale(), r.scaleForRotating));
        } else {
            EXPECT_TRUE(Near(t.localRotation(), turnedTo));
            EXPECT_TRUE(Near(t.localScale(), glm::vec3(1.0f)));
        }
    }
}

// Preview must still revive the dummy when there is no gun, but may not enter the demonstration,
// so the model keeps turning and no flag is left set.
TEST(RewardGun, WithoutAGunOnlyTheDummyIsReset) {
    GunStand s(true);
    s.reward->gunScript = nullptr;
    s.dummy.c->SetCurrentStatus(game::CharacterStatus::Dead);
    s.reward->Preview(true);
    EXPECT_FALSE(s.reward->firePowerDemo);
    EXPECT_TRUE(s.reward->rotating);
    EXPECT_EQ(s.dummy.c->GetCurrentStatus(), game::CharacterStatus::Default);
}

// The victory settings are filled in with round numbers that are easy to trace. No menu settings
// are given, so the menu case of the test checks the values RewardScanner brings itself.
struct ScannerStand {
    engine::Runtime rt;
    game::DisplayReward* display = GameObject::Create("Display")->AddComponent<game::DisplayReward>();
    GameObject* camera = GameObject::Create("OverlayCamera");
    GameObject* model = GameObject::Create("ScannerModel");
    GameObject* inner = GameObject::Create("Inner", &model->transform());
    GameObject* body = GameObject::Create("Body", &model->transform());
    game::Scanner* scanner = model->AddComponent<game::Scanner>();
    game::RewardScanner* reward = nullptr;

    ScannerStand() {
        camera->transform().SetPosition({0.0f, 1.0f, -10.0f});
        display->overlayCamera = camera;
        inner->transform().SetLocalPosition({0.0f, 0.3f, 0.2f});
        scanner->scannerBody = body;
        // Added after the scanner and its body are in place. No pointer to the scanner is handed
        // over here, yet the scanner must be in demonstration mode afterwards.
        reward = model->AddComponent<game::RewardScanner>();
        reward->childGO = inner;
        reward->startOffsetVictory = {0.0f, 1.0f, 0.0f};
        reward->localScaleVictory = glm::vec3(0.5f);
        reward->sideMoveLocalDistanceVictory = 1.0f;
        reward->demoMoveCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        reward->moveTotalTime = 2.0f;
        reward->SetDisplay(display);
        Step();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) rt.Step(kStep);
    }
    // Unit direction to the camera, measured from the inner object and not from the model's root;
    // the scanner's body has to point this way.
    glm::vec3 Facing() const {
        return glm::normalize(camera->transform().position() - inner->transform().position());
    }
};

TEST(RewardScanner, TakesItsStandsSettingsAndFacesTheCamera) {
    struct Case {
        const char* name;
        bool victory;
        glm::vec3 offset, scale;
        float distance;
    } cases[] = {{"victory stand", true, {0.0f, 1.0f, 0.0f}, glm::vec3(0.5f), 1.0f},
                 {"menu stand", false, {0.0f, 0.4f, 0.0f}, glm::vec3(0.22f), 1.8f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScannerStand s;
        EXPECT_TRUE(s.scanner->demoMode);  // put in demonstration mode when created
        // No frame runs between this call and the checks, so offset, scale, distance and facing
        // must all be applied by InitReward itself.
        s.reward->InitReward(c.victory);
        EXPECT_TRUE(Near(s.model->transform().localPosition(), c.offset));
        EXPECT_TRUE(Near(s.model->transform().localScale(), c.scale));
        EXPECT_FLOAT_EQ(s.reward->sideMoveLocalDistance, c.distance);
        EXPECT_TRUE(Near(s.body->transform().forward(), s.Facing()));
    }
}

// Sweep of half width 1 over 2 s, linear: the body is at x = moveTimer - 1 (in the period).
TEST(RewardScanner, SweepsWhileItsScreenIsOnAndReturnsWhenOff) {
    ScannerStand s;
    s.reward->InitReward(true);
    s.reward->Preview(true);
    // The timer stands at 0 right after the call; the screen has to fade on before the sweep
    // begins.
    EXPECT_FLOAT_EQ(s.reward->moveTimer, 0.0f);
    s.Step(20);  // the screen has faded on
    ASSERT_TRUE(s.scanner->ReadyForDemo());
    const float began = s.reward->moveTimer;
    EXPECT_GT(began, 0.0f);
    s.Step(60);
    const float timer = s.reward->moveTimer;
    // With the screen on, 60 frames add exactly one second, so no frame is lost or counted twice.
    EXPECT_NEAR(timer - began, 1.0f, 1e-3f);
    const glm::vec3 p = s.body->transform().localPosition();
    // Half width 1 and a linear curve over 2 s take x from -1 to 1: at a timer of 1.2 the body is
    // at 0.2. Height and depth stay those of the inner object, 0.3 and 0.2.
    EXPECT_NEAR(p.x, timer - 1.0f, 1e-3f);
    EXPECT_NEAR(p.y, 0.3f, 1e-5f);
    EXPECT_NEAR(p.z, 0.2f, 1e-5f);
    s.Step(60);  // the next period starts again at the left end
    // The timer itself runs on past 2 and only the position wraps: at 2.1 the remainder is 0.1,
    // which puts the body at -0.9.
    EXPECT_NEAR(s.body->transform().localPosition().x, std::fmod(s.reward->moveTimer, 2.0f) - 1.0f, 1e-3f);
    EXPECT_TRUE(Near(s.body->transform().forward(), s.Facing()));

    s.reward->Preview(false);
    EXPECT_FALSE(s.scanner->ReadyForDemo());
    const glm::vec3 from = s.body->transform().localPosition();
    s.Step(15);  // a quarter second at 2 units per second
    // 15 frames at 2 units per second cover 0.5, so the distance to the origin shrinks by that
    // much. The max covers a body that was closer than 0.5 and has already arrived.
    EXPECT_NEAR(glm::length(s.body->transform().localPosition()), std::max(0.0f, glm::length(from) - 0.5f),
                0.01f);
    // Two more seconds allow 4 units of travel, more than the sweep can be away, so the body must
    // rest at the origin of its parent and not at the inner object's position.
    s.Step(120);
    EXPECT_TRUE(Near(s.body->transform().localPosition(), glm::vec3(0.0f)));
}

}  // namespace
