// Physics: one ray cast among 1,000 colliders, and the sync of 1,000 colliders per frame (all
// moving, or none). Counters report heap bench::allocations per operation, Bullet's included (goal: 0).
#include <LinearMath/btAlignedAllocator.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <random>
#include <vector>

#include "AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

namespace {
// Calls malloc directly; going through operator new would count the same allocation twice.
void* CountedAlloc(size_t size) {
    ++bench::allocations;
    return std::malloc(size);
}
void CountedFree(void* p) {
    std::free(p);
}
}  // namespace

namespace {

using engine::Transform;

// 1,000 colliders (boxes, spheres and capsules, turned at random) in a 10 x 10 x 10 grid, 4 m apart.
std::vector<Transform*> Field() {
    // The fixed seed gives the same turned colliders on every run, so timings can be compared.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> angle(0, 360);
    std::vector<Transform*> out;
    for (int i = 0; i < 1000; ++i) {
        engine::GameObject* o = engine::GameObject::Create("c");
        // The digits of i are the grid cell: i = 437 gives (7, 3, 4), which stands at (28, 12,
        // 16).
        o->transform().SetPosition(glm::vec3(i % 10, (i / 10) % 10, i / 100) * 4.0f);
        o->transform().SetEulerAngles({angle(rng), angle(rng), angle(rng)});
        // The remainder picks one shape for each object: 334 boxes, 333 spheres and 333 capsules.
        if (i % 3 == 0) o->AddComponent<engine::BoxCollider>();
        if (i % 3 == 1) o->AddComponent<engine::SphereCollider>();
        if (i % 3 == 2) o->AddComponent<engine::CapsuleCollider>();
        out.push_back(&o->transform());
    }
    return out;
}

// The direction is the full vector from origin to target, not a unit vector.
struct Ray {
    glm::vec3 origin, direction;
};

// Rays from outside the grid through random points inside it.
std::vector<Ray> Rays() {
    std::mt19937 rng(11);
    // The collider centres span 0 to 36 on each axis, so targets fall among them; origins may lie
    // up to 10 m past the sides.
    std::uniform_real_distribution<float> inside(0, 36), side(-10, 46);
    std::vector<Ray> rays;
    for (int i = 0; i < 256; ++i) {
        const glm::vec3 origin(side(rng), side(rng), -20);
        rays.push_back({origin, glm::vec3(inside(rng), inside(rng), inside(rng)) - origin});
    }
    return rays;
}

void BM_RaycastAmong1000(benchmark::State& state) {
    engine::Runtime rt;
    Field();
    const std::vector<Ray> rays = Rays();
    engine::RaycastHit hit;
    // Without this cast before the counter is read, the first-time work would be charged to the
    // measured casts.
    engine::Physics::Raycast(rays[0].origin, rays[0].direction, hit);  // first sync and placement
    long long hits = 0;
    size_t i = 0;
    const long long before = bench::allocations;
    for (auto _ : state) {
        // Cycles through the 256 prepared rays, so the timed loop makes no random numbers.
        const Ray& r = rays[i++ % rays.size()];
        hits += engine::Physics::Raycast(r.origin, r.direction, hit);
    }
    state.counters["allocs_per_cast"] = double(bench::allocations - before) / double(state.iterations());
    // Shows how many casts met a collider; a ratio near 0 would mean the time is mostly that of
    // misses.
    state.counters["hit_ratio"] = double(hits) / double(state.iterations());
}
BENCHMARK(BM_RaycastAmong1000);

// Casts a sphere of radius 0.3 along the same rays as the ray benchmark, so the two times can be
// compared.
void BM_SphereCastAmong1000(benchmark::State& state) {
    engine::Runtime rt;
    Field();
    const std::vector<Ray> rays = Rays();
    engine::RaycastHit hit;
    engine::Physics::SphereCast(rays[0].origin, 0.3f, rays[0].direction, hit);
    size_t i = 0;
    const long long before = bench::allocations;
    for (auto _ : state) {
        const Ray& r = rays[i++ % rays.size()];
        benchmark::DoNotOptimize(engine::Physics::SphereCast(r.origin, 0.3f, r.direction, hit));
    }
    state.counters["allocs_per_cast"] = double(bench::allocations - before) / double(state.iterations());
}
BENCHMARK(BM_SphereCastAmong1000);

// Every collider moves each frame; the move itself is measured alone by BM_Move1000.
void MoveAll(const std::vector<Transform*>& field, int frame) {
    // The shift runs from 0 to 0.099 m and wraps: frame 57 gives 0.057, frame 100 gives 0.
    // Positions are computed from the grid, not from the last frame, so the field does not drift
    // away.
    const glm::vec3 step(0.001f * static_cast<float>(frame % 100), 0, 0);
    // Repeats the index formula of Field, so the list must keep the order Field built it in.
    for (size_t k = 0; k < field.size(); ++k)
        field[k]->SetPosition(glm::vec3(k % 10, (k / 10) % 10, k / 100) * 4.0f + step);
}

void BM_Move1000(benchmark::State& state) {
    engine::Runtime rt;
    const std::vector<Transform*> field = Field();
    int frame = 0;
    // Counting up before the call makes the first shift 0.001, so even the first move changes
    // every position.
    for (auto _ : state) MoveAll(field, ++frame);
}
BENCHMARK(BM_Move1000);

void BM_MoveAndSync1000(benchmark::State& state) {
    engine::Runtime rt;
    const std::vector<Transform*> field = Field();
    engine::Physics::SyncTransforms();
    int frame = 0;
    // 200 rounds take the shift through its full cycle of 100 frames twice.
    for (int warm = 0; warm < 200; ++warm) {  // until Bullet's broadphase has settled its trees
        MoveAll(field, ++frame);
        engine::Physics::SyncTransforms();
    }
    const long long before = bench::allocations;
    for (auto _ : state) {
        MoveAll(field, ++frame);
        engine::Physics::SyncTransforms();
    }
    state.counters["allocs_per_frame"] = double(bench::allocations - before) / double(state.iterations());
}
BENCHMARK(BM_MoveAndSync1000);

// What every cast pays to find that nothing moved.
void BM_SyncStill1000(benchmark::State& state) {
    engine::Runtime rt;
    Field();
    // This sync takes in the new colliders, so the timed ones find nothing changed.
    engine::Physics::SyncTransforms();
    for (auto _ : state) engine::Physics::SyncTransforms();
}
BENCHMARK(BM_SyncStill1000);

}  // namespace

int main(int argc, char** argv) {
    // Bullet's allocator is replaced before any benchmark runs, so its memory is taken and
    // released through the same pair. This call is why the program has its own main.
    btAlignedAllocSetCustom(CountedAlloc, CountedFree);
    benchmark::Initialize(&argc, argv);
    // A mistyped flag ends the program with code 1 before anything is measured.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
