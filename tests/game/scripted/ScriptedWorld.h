#pragma once
// People and actions made in code, with a host that runs one action or one list and notes the
// frame it ended in. There is no level, so the people stay idle apart from what the test runs.
#include <memory>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterBody.h"
#include "game/common/Constants.h"
#include "game/common/ScriptedAction.h"

namespace scripted_test {

constexpr double kStep = 1.0 / 60.0;

// Runs the sequences a test starts.
class Host : public engine::Behaviour {
    ENGINE_COMPONENT(Host)
};

// Counts its runs, then behaves like the base action.
class CountingAction : public game::ScriptedAction {
    ENGINE_COMPONENT(CountingAction)
  public:
    int runs = 0;
    engine::Routine RunScriptedAction(engine::Ref<game::Character> c) override {
        ++runs;
        co_await ScriptedAction::RunScriptedAction(c);
    }
};

struct ScriptedWorld {
    engine::Runtime rt;
    Host* host = engine::GameObject::Create("Host")->AddComponent<Host>();

    // A person with one body whose animator shows what SetAnim wrote.
    game::Character* Person(const engine::Vector3& at = {0, 0, 0}) {
        auto* o = engine::GameObject::Create("Person");
        o->transform().SetPosition(at);
        auto* c = o->AddComponent<game::Character>();
        auto* body = engine::GameObject::Create("Body", &o->transform())->AddComponent<game::CharacterBody>();
        body->anim = body->gameObject().AddComponent<engine::Animator>();
        c->myOutside = body;
        return c;
    }
    int AnimOf(const game::Character* c) const {
        return c->myOutside->anim->GetInteger(game::Constants::animAnimIntID);
    }
    float SpeedOf(const game::Character* c) const {
        return c->myOutside->anim->GetFloat(game::Constants::animSpeedFloatID);
    }

    template <typename T>
    T* Action(const char* name = "Action") {
        return engine::GameObject::Create(name)->AddComponent<T>();
    }

    // Starts the routine on the host; `endedAt` becomes the number of the frame it ended in
    // (0 when it ended before the first frame).
    struct Run {
        int endedAt = -1;
        bool done() const { return endedAt >= 0; }
    };
    Run* Start(engine::Routine r) {
        runs_.push_back(std::make_unique<Run>());
        Run* run = runs_.back().get();
        host->StartRoutine(Track(std::move(r), run));
        return run;
    }
    Run* StartAction(game::ScriptedAction* a, game::Character* c) { return Start(a->RunScriptedAction(c)); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) rt.Step(kStep);
    }
    // Steps until the run ends or `limit` steps have passed.
    void StepUntilDone(const Run* run, int limit) {
        for (int i = 0; i < limit && !run->done(); ++i) Step();
    }

  private:
    engine::Routine Track(engine::Routine r, Run* run) {
        co_await r;
        run->endedAt = static_cast<int>(rt.frameCount());
    }
    std::vector<std::unique_ptr<Run>> runs_;
};

}  // namespace scripted_test
