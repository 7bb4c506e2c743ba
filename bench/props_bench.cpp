// Steps a street full of self-running props (spinners, rays, alarm lights, shaking signs, carts
// on repeating routes) and a clockwork and a stone-age scanner with their screens on; reports the
// cost of a frame and the heap allocations per frame once everything runs (the goal is none).
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "game/props/AlarmLight.h"
#include "game/props/GodRay.h"
#include "game/props/MovingCar.h"
#include "game/props/ShakeObject.h"
#include "game/props/Spinner.h"
#include "game/tools/StoneAgeScanner.h"
#include "game/tools/WildWestScanner.h"

namespace {

// Each of the n steps adds a fan, rays, a lamp, a sign and a cart with its parts and route, so
// those props grow with the argument.
void BM_StreetOfProps(benchmark::State& state) {
    engine::Runtime rt;
    const int n = static_cast<int>(state.range(0));
    // One straight curve from 0 to 1 serves the lamps, the carts and both scanners.
    const engine::AnimationCurve wave = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    for (int i = 0; i < n; ++i) {
        const float x = static_cast<float>(i);
        engine::GameObject::Create("Fan")->AddComponent<game::Spinner>()->rotationVector = {0, 90, 0};
        engine::GameObject::Create("Rays")->AddComponent<game::GodRay>();
        auto* lamp = engine::GameObject::Create("Lamp");
        auto* alarm = lamp->AddComponent<game::AlarmLight>();
        alarm->alarmLight = lamp->AddComponent<engine::Light>();
        alarm->pulseCurve = wave;
        engine::GameObject::Create("Sign")->AddComponent<game::ShakeObject>();
        auto* cartGO = engine::GameObject::Create("Cart");
        // The cart stays inactive while its body, wheels and waypoints are filled in, and is
        // switched on only with its route complete.
        cartGO->SetActive(false);
        auto* cart = cartGO->AddComponent<game::MovingCar>();
        cart->repeat = true;
        cart->teleportToStartPoint = true;
        cart->keepWheelsTurning = true;
        cart->carBody = engine::GameObject::Create("Body", &cartGO->transform());
        cart->bodyBob = wave;
        // The reference is needed: the loop writes each new object into the cart's own wheel
        // slots, and a copy would leave them unset.
        for (auto& wheel : cart->wheels) wheel = engine::GameObject::Create("Wheel", &cartGO->transform());
        // Each cart gets a straight route of two nodes, 4 m apart along z, at its own x, so the
        // routes lie side by side.
        for (const float z : {0.0f, 4.0f}) {
            game::Waypoint wp;
            wp.node = engine::GameObject::Create("Node");
            wp.node->transform().SetPosition({x, 0.0f, z});
            wp.moveSpeed = 4.0f;
            wp.moveDelay = 0.2f;
            cart->waypoints.push_back(wp);
        }
        cartGO->SetActive(true);
    }
    // There is one scanner of each kind whatever n is, so their share of a frame is fixed and
    // matters less at 1000 than at 100.
    auto* clockwork = engine::GameObject::Create("Clockwork")->AddComponent<game::WildWestScanner>();
    clockwork->rightCog = engine::GameObject::Create("Cog");
    clockwork->bigCogCurve = wave;
    clockwork->screenOn = true;
    auto* stone = engine::GameObject::Create("Stone")->AddComponent<game::StoneAgeScanner>();
    stone->knobs = {engine::GameObject::Create("Knob")};
    // The lists are filled in step: one curve for the one knob.
    stone->knobRotateCurves = {wave};
    stone->rings = {engine::GameObject::Create("Ring")};
    stone->screenOn = true;
    // 120 steps make two seconds of game time.
    for (int f = 0; f < 120; ++f) rt.Step(1.0 / 60.0);  // every cart has lapped once
    long frames = 0;
    // Read after the warm-up, so building the street and the first lap do not count as allocations
    // of a frame.
    const long before = bench::allocations;
    for (auto _ : state) {
        rt.Step(1.0 / 60.0);
        ++frames;
    }
    // Allocations of the whole street in one frame, scanners included, not per prop.
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::allocations - before) / static_cast<double>(frames);
}
BENCHMARK(BM_StreetOfProps)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
