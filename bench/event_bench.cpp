// Event invocation: time per call and heap bench::allocations per call (should read 0).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "AllocationCounter.h"
#include "engine/base/Event.h"

namespace {

// Each call reaches range(0) handlers, so the time grows with the argument; the allocation counter
// is divided by calls, not by handlers.
void BM_EventInvoke(benchmark::State& state) {
    engine::Event<int, float> event;
    // Declared after the event, so the subscriptions are destroyed before it.
    std::vector<engine::Subscription> subscriptions;
    long long sum = 0;
    for (int i = 0; i < state.range(0); ++i)
        subscriptions.push_back(event.Subscribe([&sum](int a, float) { sum += a; }));
    long long before = bench::allocations;
    for (auto _ : state) event.Invoke(1, 2.0f);
    state.counters["allocs_per_invoke"] =
        benchmark::Counter(double(bench::allocations - before) / double(state.iterations()));
    // Keeps the compiler from dropping the handlers' sum as unused.
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_EventInvoke)->Arg(1)->Arg(8)->Arg(64);

// Subscribing, invoking, and a handler unsubscribing itself: the compaction path. Subscribing allocates.
void BM_EventChurn(benchmark::State& state) {
    engine::Event<int> event;
    engine::Subscription self;
    std::vector<engine::Subscription> others;
    for (int i = 0; i < 8; ++i) others.push_back(event.Subscribe([](int) {}));
    long long before = bench::allocations;
    for (auto _ : state) {
        // The handler captures self by reference, because the subscription it resets does not
        // exist until Subscribe returns. Each cycle starts with eight handlers, adds a ninth, and
        // the ninth removes itself during Invoke, so the list does not grow.
        self = event.Subscribe([&self](int) { self.Reset(); });
        event.Invoke(1);
    }
    state.counters["allocs_per_cycle"] =
        benchmark::Counter(double(bench::allocations - before) / double(state.iterations()));
}
BENCHMARK(BM_EventChurn);

}  // namespace

BENCHMARK_MAIN();
