// Animals, birds and eggs, and the triggers that switch an animal's state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/base/MathUtil.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/characters/AnimalSetAnim.h"
#include "game/characters/Bird.h"
#include "game/characters/DinoAnim.h"
#include "game/characters/EggMove.h"
#include "game/common/Constants.h"
#include "game/triggers/TriggerAnimalAnim.h"
#include "game/triggers/TriggerDinoAnim.h"
#include "support/LogCapture.h"

namespace {

// One frame at 60 Hz. The frame counts and distances in these tests rest on it: 6 m/s is 0.1 m a
// step, and 0.25 s is 15 steps.
constexpr double kStep = 1.0 / 60.0;

// The five state bools, "isWalking" to "isDead", as 0/1 digits.
std::string States(const engine::Animator& a) {
    std::string out;
    // Entry 0 is skipped, so the first digit belongs to animalAnimIDs[1]. "01000" means that entry
    // 2 alone is on.
    for (size_t k = 1; k < game::Constants::animalAnimIDs.size(); ++k)
        out += a.GetBool(game::Constants::animalAnimIDs[k]) ? '1' : '0';
    return out;
}

// Yaw is in degrees about the y axis. EggMove turns to a node's own rotation, so it matters there;
// the bird's nodes leave it at zero.
engine::GameObject* Node(glm::vec3 at, float yaw = 0.0f) {
    auto* node = engine::GameObject::Create("Node");
    node->transform().SetPositionAndRotation(at, engine::Euler(0.0f, yaw, 0.0f));
    return node;
}

// The fields are filled in before the first Step, because the start animation and the offset are
// written to the Animator during that frame.
TEST(Animals, TriggersSwitchOneStateBoolAtATime) {
    engine::Runtime rt;
    auto* cow = engine::GameObject::Create("Cow");
    auto* cowAnimator = cow->AddComponent<engine::Animator>();
    auto* animal = cow->AddComponent<game::AnimalSetAnim>();
    animal->startAnim = game::AnimalSetAnim::AnimalAnims::Eat;
    animal->offset = 0.4f;
    auto* dino = engine::GameObject::Create("Dino");
    auto* dinoAnimator = dino->AddComponent<engine::Animator>();
    dino->AddComponent<game::DinoAnim>()->startAnim = game::DinoAnim::Anim::Walking;
    auto* herd = engine::GameObject::Create("Herd")->AddComponent<game::TriggerAnimalAnim>();
    // The empty entry has to be passed over by both Trigger and ResetTrigger; the cases below call
    // each of them with it in the list.
    herd->animalToChangeAnim = {animal, nullptr};
    herd->animToChangeTo = game::AnimalSetAnim::AnimalAnims::Dead;
    herd->animToResetTo = game::AnimalSetAnim::AnimalAnims::Idle;
    auto* stampede = engine::GameObject::Create("Stampede")->AddComponent<game::TriggerDinoAnim>();
    // Only the target is set here. Both animations of this trigger stay at their defaults, which
    // the last two cases pin down.
    stampede->dinoAnim = dino->GetComponent<game::DinoAnim>();
    rt.Step(kStep);

    EXPECT_EQ(States(*cowAnimator), "01000");
    EXPECT_FLOAT_EQ(cowAnimator->GetFloat(game::Constants::animOffsetFloatID), 0.4f);
    EXPECT_EQ(States(*dinoAnimator), "10000");
    struct Case {
        game::Triggerable* trigger;
        bool reset;
        engine::Animator* animator;
        const char* states;
    } cases[] = {
        {herd, false, cowAnimator, "00001"},       // Dead only
        {herd, true, cowAnimator, "00000"},        // Idle clears all
        {stampede, false, dinoAnimator, "00010"},  // Running, the default
        {stampede, true, dinoAnimator, "00000"},
    };
    // The order of the cases matters, since they share two animators. Each string also proves that
    // the bool from the step before was cleared: the cow goes from "01000" to "00001" to "00000".
    for (const Case& c : cases) {
        c.reset ? c.trigger->ResetTrigger() : c.trigger->Trigger();
        EXPECT_EQ(States(*c.animator), c.states);
    }
}

TEST(Animals, WithoutAnAnimatorTheyLogAndTheAnimalScriptGoes) {
    // Declared before the Runtime, so it is listening before any object exists and is destroyed
    // after the Runtime.
    testing_support::LogCapture log;
    engine::Runtime rt;
    auto* cow = engine::GameObject::Create("Cow");
    cow->AddComponent<game::AnimalSetAnim>()->offset = 1.0f;
    engine::GameObject::Create("Dino")->AddComponent<game::DinoAnim>();
    rt.Step(kStep);
    rt.Step(kStep);
    EXPECT_TRUE(log.HasError("Animator Missing on Cow"));
    EXPECT_TRUE(log.HasError("Animator is missing on Dino"));
    // Only the script is gone. The cow itself is still alive after two frames and can be asked for
    // its components.
    EXPECT_EQ(cow->GetComponent<game::AnimalSetAnim>(), nullptr);
}

TEST(Bird, FliesItsLoopAndARouteAtOnePointStillLetsFramesPass) {
    engine::Runtime rt;
    auto* go = engine::GameObject::Create("Bird");
    auto* animator = go->AddComponent<engine::Animator>();
    auto* bird = go->AddComponent<game::Bird>();
    bird->animOveride = 3;
    bird->moveSpeed = 6.0f;
    bird->waypoints = {Node({3, 0, 0}), Node({3, 0, 3})};
    // The first frame both writes the animation number and moves the bird, which is why x is
    // already 0.2 after the second one.
    rt.Step(kStep);
    EXPECT_EQ(animator->GetInteger(game::Constants::animAnimIntID), 3);
    rt.Step(kStep);
    // Turning towards the first node (+X) while flying there, 0.1 m a frame.
    EXPECT_NEAR(go->transform().position().x, 0.2f, 1e-4f);
    // 3 m out, 3 m on: at the second node after about 60 frames.
    int frames = 2;
    // The count starts at 2 for the two frames already stepped. The limit of 80 ends the loop if
    // the bird misses the node, and the check after it then fails instead of hanging.
    for (; frames < 80 && !engine::SamePosition(go->transform().position(), {3, 0, 3}); ++frames)
        rt.Step(kStep);
    EXPECT_NEAR(frames, 60, 2);
    // 40 frames are about 4 m, more than the 3 m leg back. The strict bounds on z then show that
    // the bird is between the nodes and not parked on one of them.
    for (int i = 0; i < 40; ++i) rt.Step(kStep);  // and back round towards the first
    EXPECT_GT(go->transform().position().z, 0.0f);
    EXPECT_LT(go->transform().position().z, 3.0f);

    // Every node where the bird already is: each frame ends (the loop waits a frame a pass).
    bird->waypoints = {Node(go->transform().position()), Node(go->transform().position())};
    auto* still = engine::GameObject::Create("Still");
    still->transform().SetPosition({5, 5, 5});
    auto* perched = still->AddComponent<game::Bird>();
    still->AddComponent<engine::Animator>();
    perched->waypoints = {Node({5, 5, 5}), Node({5, 5, 5})};
    // A route loop that did not wait when there is no distance to cover would never return from
    // Step, so the test would hang here rather than report a wrong count.
    const uint64_t before = rt.frameCount();
    for (int i = 0; i < 10; ++i) rt.Step(kStep);
    EXPECT_EQ(rt.frameCount(), before + 10);
    // An exact comparison: a leg of zero length must not cause drift, nor a NaN from normalising a
    // zero direction.
    EXPECT_EQ(still->transform().position(), glm::vec3(5, 5, 5));
}

TEST(EggMove, RollsItsRouteTurningToEachNodeThenGoes) {
    // 0.1 m a frame over 1.5 m legs; removed in the frame after the last node is reached.
    struct Case {
        // From 0 the egg rolls 3 m, so 30 frames and one more for the removal. From 1 it goes
        // straight to the second node, about 2.12 m or 22 frames. 5 is past the end of the list,
        // so there is no leg at all and the egg goes at once.
        int startWaypoint;
        int removedAt;  // frames after the 0.25 s start delay, give or take a frame
    } cases[] = {{0, 31}, {1, 22}, {5, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startWaypoint);
        engine::Runtime rt;
        auto* go = engine::GameObject::Create("Egg");
        auto* egg = go->AddComponent<game::EggMove>();
        egg->moveSpeed = 6.0f;
        egg->startWaypoint = c.startWaypoint;
        egg->waypoints = {Node({1.5f, 0, 0}, 90.0f), Node({1.5f, 0, 1.5f}, 180.0f)};
        // Turns false when the egg is destroyed. The raw pointer does not, so it may be read only
        // while this one is true.
        engine::Ref<engine::GameObject> alive(go);
        int frame = 0;
        bool checkedTurn = false;
        for (; frame < 100 && alive; ++frame) {
            rt.Step(kStep);
            const float x = alive ? go->transform().position().x : 0.0f;
            // Checked once, on the first frame past 0.7 m, when the egg is about halfway along the
            // first leg and clearly between its two rotations.
            if (c.startWaypoint == 0 && !checkedTurn && x > 0.7f) {
                // The turn follows the share of the leg covered, smoothed.
                const float s = x / 1.5f;
                // The turn runs from no rotation to the first node's yaw of 90 degrees. At x = 0.8
                // the share s is 0.533 and the smoothed share about 0.55.
                const glm::quat expected =
                    engine::Lerp(glm::quat(1, 0, 0, 0), engine::Euler(0, 90, 0), s * s * (3 - 2 * s));
                EXPECT_TRUE(engine::SameRotation(go->transform().rotation(), expected));
                checkedTurn = true;
            }
        }
        // 16 is the 15 frames of start delay plus one, so a run of 47 frames gives 31.
        EXPECT_NEAR(frame - 16, c.removedAt, 2);
        // Fails the first case if the egg never got far enough for its turn to be compared.
        EXPECT_TRUE(checkedTurn || c.startWaypoint != 0);
    }
}

}  // namespace
