#include <gtest/gtest.h>

#include "engine/base/MathUtil.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "game/characters/UFORotate.h"
#include "game/level/LevelWorld.h"
#include "game/scripted/SADestroyPortalAndShootDownUFO.h"
#include "game/scripted/ScriptedWorld.h"

using game_test::LevelWorld;

namespace {

engine::GameObject* Spot(const engine::Vector3& at, float yaw = 0.0f, bool active = true) {
    auto* o = engine::GameObject::Create("Spot");
    o->transform().SetPositionAndRotation(at, engine::Euler(0.0f, yaw, 0.0f));
    o->SetActive(active);
    return o;
}

struct PortalWorld : LevelWorld {
    scripted_test::Host* host = engine::GameObject::Create("Host")->AddComponent<scripted_test::Host>();
    game::Character* king = engine::GameObject::Create("King")->AddComponent<game::Character>();
    game::SADestroyPortalAndShootDownUFO* a =
        engine::GameObject::Create("Finale")->AddComponent<game::SADestroyPortalAndShootDownUFO>();
    engine::GameObject* portal = Spot({0, 0, 20});
    engine::GameObject* ufo = Spot({0, 10, 0});
    engine::GameObject* rescueRoom = Spot({0, 0, 0}, 0.0f, false);
    game::UFORotate* sway =
        engine::GameObject::Create("Hull", &ufo->transform())->AddComponent<game::UFORotate>();
    int endedAt = -1;

    PortalWorld() {
        king->characterSection = -1;
        LoadToStartPanel();
        a->portalGameObject = portal;
        a->ufoWaypoint = Spot({0, 0, 5});      // 0.5 s at 10 m/s
        a->runoffWaypoint = Spot({0, 0, 15});  // 1 s more
        a->ufoCrashWaypoint = Spot({0, 0, 0}, 90.0f);
        a->ufoParent = ufo;
        a->ufoRotate = sway;
        a->ufoCrashTime = 1.0f;
        a->rescueRoom = rescueRoom;
    }
    void Run() { host->StartRoutine(Track(a->RunScriptedAction(king))); }

  private:
    engine::Routine Track(engine::Routine r) {
        co_await r;
        endedAt = static_cast<int>(rt.frameCount());
    }
};

}  // namespace

TEST(SADestroyPortalAndShootDownUFO, ThrowsTheKingCrashesTheUFOAndGetsThePlayerUpSlowly) {
    PortalWorld w;
    // One blow-back node, 0.2 m away: the whole way is the getting-up at 0.1 m/s, after endDelay.
    w.player->transform().SetPosition({0, 0, -0.2f});
    w.a->playerFlyBack = {Spot({0, 0, 0}, 180.0f)};
    const int start = static_cast<int>(w.rt.frameCount());
    w.Run();
    w.Step(20);
    EXPECT_FALSE(w.portal->activeSelf());  // gone 0.25 s after the blast
    w.Step(20);                            // the King is in the UFO by now and runs off
    EXPECT_GT(w.king->transform().position().z, 5.0f);
    // The impact makes the sway wilder: half the periods, twice the angles.
    EXPECT_EQ(w.sway->rotationSpeeds, glm::vec3(0.6f, 2.0f, 0.35f));
    EXPECT_EQ(w.sway->minRotation, glm::vec3(-16.0f, 0.0f, -10.0f));
    EXPECT_EQ(w.sway->maxRotation, glm::vec3(10.0f, 720.0f, 14.0f));
    EXPECT_TRUE(w.sway->enabled());
    w.Step(65);  // the crash is over 1 s after his arrival
    EXPECT_TRUE(engine::SamePosition(w.ufo->transform().position(), {0, 0, 0}));
    EXPECT_TRUE(engine::SameRotation(w.ufo->transform().rotation(), engine::Euler(0.0f, 90.0f, 0.0f)));
    EXPECT_TRUE(engine::SamePosition(w.king->transform().position(), {0, 0, 15}));
    EXPECT_TRUE(w.rescueRoom->activeSelf());
    EXPECT_FALSE(w.sway->enabled());  // switched off once the UFO lies still
    EXPECT_EQ(w.endedAt, -1);
    for (int i = 0; i < 400 && w.endedAt < 0; ++i) w.Step();
    // 0.5 s to the UFO, 1 s of crash, 1 s of endDelay, 2 s of getting up: about 270 frames.
    EXPECT_GE(w.endedAt - start, 266);
    EXPECT_LE(w.endedAt - start, 276);
    EXPECT_TRUE(engine::SamePosition(w.player->transform().position(), {0, 0, 0}));
    EXPECT_TRUE(engine::SameRotation(w.player->transform().rotation(), engine::Euler(0.0f, 180.0f, 0.0f)));
}
