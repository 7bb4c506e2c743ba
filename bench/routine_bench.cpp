// Steps 10,000 running timed sequences; reports the cost of a frame and the heap
// allocations per frame once they are running (the goal is none).
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"

namespace {
struct Host : engine::Behaviour {
    ENGINE_COMPONENT(Host)
};

engine::Routine Mixed(int i) {
    for (;;) {
        if (i % 3 == 0)
            co_await engine::NextFrame();
        else if (i % 3 == 1)
            co_await engine::WaitSeconds(0.05);
        else
            co_await [](int) -> engine::Routine { co_await engine::NextFrame(); }(i);  // a nested child
    }
}

void BM_TenThousandSequences(benchmark::State& state) {
    engine::Runtime rt;
    Host* host = engine::GameObject::Create("host")->AddComponent<Host>();
    for (int i = 0; i < 10000; ++i) host->StartRoutine(Mixed(i));
    for (int f = 0; f < 10; ++f) rt.Step(1.0 / 60.0);  // warm up pools and lists
    long frames = 0;
    const long before = bench::allocations;
    for (auto _ : state) {
        rt.Step(1.0 / 60.0);
        ++frames;
    }
    const long after = bench::allocations;
    // Nested children allocate their frame each time they are created; count them apart.
    state.counters["allocs_per_frame"] = static_cast<double>(after - before) / static_cast<double>(frames);
    state.counters["sequences"] = static_cast<double>(rt.routines().RunningCount());
}
BENCHMARK(BM_TenThousandSequences)->Unit(benchmark::kMicrosecond);

engine::Routine Waiting(int i) {
    for (;;) {
        if (i % 2)
            co_await engine::NextFrame();
        else
            co_await engine::WaitSeconds(0.05);
    }
}

void BM_TenThousandSequencesNoChildren(benchmark::State& state) {
    engine::Runtime rt;
    Host* host = engine::GameObject::Create("host")->AddComponent<Host>();
    for (int i = 0; i < 10000; ++i) host->StartRoutine(Waiting(i));
    for (int f = 0; f < 10; ++f) rt.Step(1.0 / 60.0);
    long frames = 0;
    const long before = bench::allocations;
    for (auto _ : state) {
        rt.Step(1.0 / 60.0);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::allocations - before) / static_cast<double>(frames);
}
BENCHMARK(BM_TenThousandSequencesNoChildren)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
