// Steps a sky of swaying UFOs, captives and looping birds; reports the cost of a frame and the
// heap allocations per frame once they are moving (the goal is none).
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/characters/Abductee.h"
#include "game/characters/Bird.h"
#include "game/characters/CharacterBody.h"
#include "game/characters/UFORotate.h"

namespace {

// The sky holds n groups, and each adds seven objects: a UFO, a captive with its body, a bird and
// three nodes, so 100 groups make 700. Everything is wired by hand here, because no scene file is
// loaded.
void BM_SwayingUFOsCaptivesAndBirds(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    engine::Runtime rt;
    for (int i = 0; i < n; ++i) {
        const float x = static_cast<float>(i);
        auto* ufo = engine::GameObject::Create("UFO")->AddComponent<game::UFORotate>();
        ufo->xCurve = ufo->zCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
        ufo->yCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);

        auto* captive = engine::GameObject::Create("Captive");
        auto* body = engine::GameObject::Create("Body", &captive->transform());
        auto* b = body->AddComponent<game::CharacterBody>();
        // The Animator sits on the body object, while Abductee sits on the parent and reaches it
        // through a->body and b->anim.
        b->anim = body->AddComponent<engine::Animator>();
        auto* a = captive->AddComponent<game::Abductee>();
        a->body = b;
        a->wobbleCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
        a->wobble0 = {x, 3.0f, 0.0f};
        a->wobble1 = {x, 3.4f, 0.0f};

        auto* birdObject = engine::GameObject::Create("Bird");
        birdObject->AddComponent<engine::Animator>();
        auto* bird = birdObject->AddComponent<game::Bird>();
        for (int k = 0; k < 3; ++k) {
            auto* node = engine::GameObject::Create("Node");
            // Three nodes that are not in one line: for x = 5 they stand at (5, 5, 0), (6, 5, 1)
            // and (7, 5, 0).
            node->transform().SetPosition({x + static_cast<float>(k), 5.0f, static_cast<float>(k % 2)});
            bird->waypoints.emplace_back(node);
        }
    }
    for (int f = 0; f < 10; ++f) rt.Step(1.0 / 60.0);  // started and moving
    long frames = 0;
    // The counter runs from program start, so it is read only after building and the ten steps
    // above; what those allocate stays out of the result.
    const long long before = bench::allocations;
    for (auto _ : state) {
        rt.Step(1.0 / 60.0);
        ++frames;
    }
    // The figure is for a whole frame of all n groups, not for one creature.
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::allocations - before) / static_cast<double>(frames);
}
BENCHMARK(BM_SwayingUFOsCaptivesAndBirds)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
