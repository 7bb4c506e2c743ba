// Creatures, UFOs and tutorials as a level file carries them: validated and loaded through the
// content loader, then run.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/animation/Animator.h"
#include "engine/content/Content.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/Validate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/characters/DEVChangeAnim.h"
#include "game/characters/DinoAnim.h"
#include "game/characters/EggMove.h"
#include "game/characters/ScaleAndRotRandomizer.h"
#include "game/characters/UFORotate.h"
#include "game/triggers/TriggerDinoAnim.h"
#include "game/triggers/TriggerStopUFOWobble.h"
#include "game/ui/SwerveTutorial.h"

namespace {

// References name an object by its "id", while the test looks objects up by "name". The egg refers
// to nodes that come later in the list and the hand refers to its own components, so links can
// only be resolved once the objects exist. Enum fields are written as names.
constexpr const char* kLevel = R"({"objects": [
  {"id": "dino", "name": "Dino", "components": [{"type": "Animator"},
    {"type": "DinoAnim", "fields": {"startAnim": "Eating"}}, {"type": "ScaleAndRotRandomizer"},
    {"type": "DEVChangeAnim"}]},
  {"id": "roar", "name": "Roar", "components": [{"type": "TriggerDinoAnim", "fields": {
    "dinoAnim": {"object": "dino", "component": "DinoAnim"}, "triggerAnim": "Attacking", "resetAnim": "Dead"}}]},
  {"id": "egg", "name": "Egg", "components": [{"type": "EggMove", "fields": {"startDelay": 0.1, "moveSpeed": 60,
    "waypoints": [{"object": "n1"}, {"object": "n2"}], "startWaypoint": 0}}]},
  {"id": "n1", "name": "N1", "position": [1, 0, 0]},
  {"id": "n2", "name": "N2", "position": [1, 0, 1]},
  {"id": "hull", "name": "Hull", "components": [{"type": "UFORotate", "fields": {"rotationSpeeds": [2, 2, 2],
    "xCurve": {"keys": [{"time": 0, "value": 1}, {"time": 1, "value": 1}]}}}]},
  {"id": "still", "name": "Still", "components": [{"type": "TriggerStopUFOWobble", "fields": {
    "ufoRotate": {"object": "hull", "component": "UFORotate"}}}]},
  {"id": "hand", "name": "Hand", "components": [{"type": "RectTransform"}, {"type": "Image"},
    {"type": "SwerveTutorial", "fields": {"handRect": {"object": "hand", "component": "RectTransform"},
      "fadeImages": [{"object": "hand", "component": "Image"}], "fadeTime": 0.25, "startPos": [10, 20]}}]}
]})";

TEST(AuthoredCreatures, LoadFromALevelFileAndRun) {
    content_test::ContentFolder content;
    content.Write("scenes/creatures.json", kLevel);
    std::ostringstream out;
    // Validation runs before there is a Runtime, so it has to work from the file alone. Zero means
    // the file was accepted; otherwise the collected text is printed with the failure.
    ASSERT_EQ(engine::ValidateContent(content.root() / "scenes/creatures.json", out), 0) << out.str();

    engine::Runtime rt;
    // The loader takes the path below the content root, where the validator was given the full
    // path.
    engine::Scene* scene = engine::Content::LoadScene("scenes/creatures.json");
    ASSERT_NE(scene, nullptr);
    auto* dino = scene->Find("Dino");
    ASSERT_NE(dino, nullptr);
    EXPECT_NE(dino->GetComponent<game::ScaleAndRotRandomizer>(), nullptr);
    EXPECT_NE(dino->GetComponent<game::DEVChangeAnim>(), nullptr);
    // Held as a Ref because the egg destroys itself later in the test, and this is how that is
    // seen.
    engine::Ref<engine::GameObject> egg(scene->Find("Egg"));
    // Three frames are 0.05 s: enough for every component to start, but less than the egg's delay
    // of 0.1 s, so it has not begun to roll.
    for (int i = 0; i < 3; ++i) rt.Step(1.0 / 60.0);

    auto* animator = dino->GetComponent<engine::Animator>();
    EXPECT_TRUE(animator->GetBool("isEating"));
    auto* roar = scene->Find("Roar")->GetComponent<game::TriggerDinoAnim>();
    // Attacking must replace the start animation, not join it. The reset then goes to Dead, as the
    // file asks, so a bool is on after it as well.
    roar->Trigger();
    EXPECT_TRUE(animator->GetBool("isAttacking"));
    EXPECT_FALSE(animator->GetBool("isEating"));
    roar->ResetTrigger();
    EXPECT_TRUE(animator->GetBool("isDead"));
    EXPECT_FALSE(animator->GetBool("isAttacking"));

    // A pinned x curve holds the hull at its maximum pitch; the stop trigger switches the sway off.
    auto* hull = scene->Find("Hull")->GetComponent<game::UFORotate>();
    // Both keys have the value 1, so the curve is flat and the angle does not depend on how many
    // frames have passed.
    EXPECT_NEAR(hull->transform().localEulerAngles().x, 5.0f, 1e-3f);
    scene->Find("Still")->GetComponent<game::TriggerStopUFOWobble>()->Trigger();
    EXPECT_FALSE(hull->enabled());

    // The egg rolls its two legs (a frame each at 1 m a frame) after its delay, then goes.
    for (int i = 0; i < 10 && egg; ++i) rt.Step(1.0 / 60.0);
    EXPECT_FALSE(egg);
    // The file has no "show" field, so the value comes from the component and not from the level.
    EXPECT_TRUE(scene->Find("Hand")->GetComponent<game::SwerveTutorial>()->show);
}

}  // namespace
