// The windowed renderer at 540 x 1170 with shadows and 4x multisampling: frame time, draw calls
// and texture memory of the busiest shipped level and of a crowd of N people (a capsule body
// and a sphere head each, every person its own colour, one sun casting the shadow map), and the
// heap allocations of gathering the draw lists once the scene has settled; the same for a crowd
// of shipped people, each a rig of pieces striking one of the era's poses. Run it under a
// virtual display with software OpenGL:
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a build/release/bench/render_bench
// drawCalls stays flat as N grows: meshes are drawn instanced, one call a look a pass.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include "engine/base/MathUtil.h"
#include "engine/base/Screen.h"
#include "engine/content/Content.h"
#include "engine/content/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/desktop/RunWindowed.h"
#include "engine/desktop/Window.h"
#include "engine/gl/FrameRenderer.h"
#include "engine/gl/GlApi.h"
#include "engine/gl/ProceduralPoses.h"
#include "engine/gl/SceneFrame.h"
#include "engine/model/ModelLibrary.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/XraySettings.h"
#include "game/common/Constants.h"

using namespace engine;

namespace {

constexpr int kWidth = 540, kHeight = 1170;

// One hidden window for the whole run; null when no display opens.
Window* SharedWindow() {
    static std::unique_ptr<Window> window = [] {
        WindowOptions o;
        o.visible = false;
        o.width = kWidth;
        o.height = kHeight;
        return Window::Open(o);
    }();
    return window.get();
}

void UseGameXray() {
    using game::Constants;
    XraySettings::current() = {1u << Constants::layerHide, 1u << Constants::layerInside,
                               (1u << Constants::layerShow) | (1u << Constants::layerInside),
                               std::string(Constants::screenOnFloatID)};
}

MeshRenderer* Add(const char* name, PrimitiveType type, int layer, Vector3 position, Vector3 scale,
                  MaterialRef m, Transform* parent = nullptr) {
    GameObject* o = GameObject::Create(name, parent);
    o->SetLayer(layer);
    o->transform().SetPosition(position);
    o->transform().SetLocalScale(scale);
    auto* r = o->AddComponent<MeshRenderer>();
    r->SetMesh(type);
    r->SetSharedMaterial(std::move(m));
    return r;
}

void BuildCrowd(Runtime& rt, int people) {
    MaterialLibrary::Clear();
    UseGameXray();
    rt.SetActiveScene(rt.CreateScene("crowd", 1));
    GameObject* cam = GameObject::Create("MainCamera");
    cam->transform().SetPosition({0, 1.8f, -4});
    cam->AddComponent<Camera>();
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetRotation(Euler(50, -30, 0));
    sun->AddComponent<Light>()->type = LightType::Directional;
    Add("Ground", PrimitiveType::Plane, 0, {0, 0, 20}, {6, 1, 6}, MaterialLibrary::Get("ground"))
        ->castShadows = false;
    // Rows widen with distance so the whole crowd stands inside the narrow portrait view.
    const int perRow = 10;
    for (int i = 0; i < people; ++i) {
        auto skin = MaterialLibrary::Get("person " + std::to_string(i));
        skin->SetColor(Color(0.3f + 0.7f * static_cast<float>(i % 7) / 7, 0.5f,
                             0.3f + 0.7f * static_cast<float>(i % 5) / 5, 1));
        const float z = 2.0f + static_cast<float>(i / perRow) * 0.8f;
        const float x = (static_cast<float>(i % perRow) / (perRow - 1) - 0.5f) * 0.45f * (z + 4.0f);
        const Vector3 at{x, 1.0f, z};
        auto* body = Add("Body", PrimitiveType::Capsule, i % 2 ? 7 : 6, at, {0.5f, 0.5f, 0.5f}, skin);
        Add("Head", PrimitiveType::Sphere, i % 2 ? 7 : 6, at + Vector3(0, 0.75f, 0), {0.4f, 0.4f, 0.4f}, skin,
            &body->transform());
    }
    auto screen = MaterialLibrary::Get("screen");
    screen->SetColor(Color(0.1f, 0.1f, 0.1f, 1));
    screen->SetFloat(game::Constants::screenOnFloatID, 1.0f);
    Add("Screen", PrimitiveType::Quad, 0, {-0.3f, 1.6f, -3}, {0.5f, 0.4f, 1}, screen);
}

// N people of the stone-age body template in the crowd's rows, facing the camera, each in one
// of the era's poses from content/poses.json (one look: the pieces of one seed).
bool BuildPeople(Runtime& rt, int people) {
    MaterialLibrary::Clear();
    UseGameXray();
    Content::SetRoot(PELLOWICK_SOURCE_DIR "/content");
    ModelLibrary::Install();
    if (!PoseTable::current().Load("poses.json")) return false;
    rt.SetActiveScene(rt.CreateScene("people", 1));
    GameObject* cam = GameObject::Create("MainCamera");
    cam->transform().SetPosition({0, 1.8f, -4});
    cam->AddComponent<Camera>();
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetRotation(Euler(50, -30, 0));
    sun->AddComponent<Light>()->type = LightType::Directional;
    GameObject* source = Content::LoadTemplate("templates/body_stoneage.json");
    if (!source) return false;
    const int poses[] = {0,  23, 15,
                         39, 42, 3};  // Idle, Hold_Torch, Stand_Arguing, Wave, LookAround, DanceClap
    const int perRow = 10;
    for (int i = 0; i < people; ++i) {
        const float z = 2.0f + static_cast<float>(i / perRow) * 0.8f;
        const float x = (static_cast<float>(i % perRow) / (perRow - 1) - 0.5f) * 0.45f * (z + 4.0f);
        GameObject* person = Instantiate(*source, Vector3(x, 0, z), Euler(0, 180, 0));
        person->GetComponent<Animator>()->SetInteger("AnimInt", poses[i % 6]);
    }
    return true;
}

// The main scene with the busiest shipped level over it, a few seconds into the level.
bool BuildBusiestLevel(Runtime& rt) {
    MaterialLibrary::Clear();
    UseGameXray();
    Content::SetRoot(PELLOWICK_SOURCE_DIR "/content");
    if (!Content::LoadScene("scenes/main.json", 1) || !Content::LoadScene("scenes/level_scan.json", 3)) {
        Log::Error("the shipped level does not load from {0}", PELLOWICK_SOURCE_DIR "/content");
        return false;
    }
    for (int i = 0; i < 180; ++i) rt.Step(1.0 / 60);
    return true;
}

// With 4x multisampling, or none.
FrameRenderer& SharedRenderer(bool multisampled) {
    static FrameRenderer msaa({}, 4), plain({}, 0);
    return multisampled ? msaa : plain;
}

// `look`: bit 0 shadows, bit 1 4x multisampling.
void Measure(benchmark::State& state, Runtime& rt, int look = 3) {
    FrameRenderer& renderer = SharedRenderer((look & 2) != 0);
    renderer.SetShadows((look & 1) != 0);
    RenderStats stats;
    for (auto _ : state) {
        rt.Step(1.0 / 60);
        stats = renderer.Render(kWidth, kHeight, rt.time());
        glFinish();  // count the (software) drawing, not just the queued commands
    }
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["instances"] = stats.meshInstances;
    state.counters["textureMiB"] = static_cast<double>(stats.textureBytes) / (1024.0 * 1024.0);
    state.counters["samples"] = renderer.samples();
}

void BM_RenderCrowd(benchmark::State& state) {
    if (!SharedWindow()) {
        state.SkipWithError("no display: run under xvfb-run -a");
        return;
    }
    Screen::SetSize(kWidth, kHeight);
    const Log::Sink old = Log::SetSink([](LogLevel, std::string_view) {});
    {
        Runtime rt;
        BuildCrowd(rt, static_cast<int>(state.range(0)));
        Measure(state, rt, static_cast<int>(state.range(1)));
    }
    Log::SetSink(old);
}

void BM_RenderBusiestLevel(benchmark::State& state) {
    if (!SharedWindow()) {
        state.SkipWithError("no display: run under xvfb-run -a");
        return;
    }
    Screen::SetSize(kWidth, kHeight);
    const Log::Sink old = Log::SetSink([](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    });
    {
        Runtime rt;
        if (BuildBusiestLevel(rt))
            Measure(state, rt);
        else
            state.SkipWithError("the shipped level does not load");
    }
    Content::SetRoot({});
    Log::SetSink(old);
}

// Gathering the draw lists of a settled crowd: CPU time and heap allocations a frame.
void BM_GatherDrawLists(benchmark::State& state) {
    Runtime rt;
    Screen::SetSize(kWidth, kHeight);
    BuildCrowd(rt, static_cast<int>(state.range(0)));
    rt.Step(1.0 / 60);
    SceneFrame frame;
    frame.Gather(rt.time());  // the lists grow once
    const long long before = bench::allocations;
    for (auto _ : state) {
        frame.Gather(rt.time());
        benchmark::DoNotOptimize(frame.meshes.data());
    }
    state.counters["allocsPerFrame"] =
        static_cast<double>(bench::allocations - before) / static_cast<double>(state.iterations());
    state.counters["items"] = static_cast<double>(frame.meshes.size());
}

void BM_RenderPeople(benchmark::State& state) {
    if (!SharedWindow()) {
        state.SkipWithError("no display: run under xvfb-run -a");
        return;
    }
    Screen::SetSize(kWidth, kHeight);
    const Log::Sink old = Log::SetSink([](LogLevel, std::string_view) {});
    {
        Runtime rt;
        if (BuildPeople(rt, static_cast<int>(state.range(0))))
            Measure(state, rt);
        else
            state.SkipWithError("the shipped people do not load");
    }
    PoseTable::current() = {};
    Content::SetRoot({});
    Log::SetSink(old);
}

// Gathering the draw lists of posed people: each piece's pose is worked out as it is gathered.
void BM_GatherPosedPeople(benchmark::State& state) {
    Screen::SetSize(kWidth, kHeight);
    const Log::Sink old = Log::SetSink([](LogLevel, std::string_view) {});
    {
        Runtime rt;
        if (!BuildPeople(rt, static_cast<int>(state.range(0)))) {
            state.SkipWithError("the shipped people do not load");
        } else {
            rt.Step(1.0 / 60);
            SceneFrame frame;
            frame.Gather(rt.time());  // the lists grow once, the meshes bake
            const long long before = bench::allocations;
            double t = rt.time();
            for (auto _ : state) {
                t += 1.0 / 60;
                frame.Gather(t);
                benchmark::DoNotOptimize(frame.meshes.data());
            }
            state.counters["allocsPerFrame"] =
                static_cast<double>(bench::allocations - before) / static_cast<double>(state.iterations());
            state.counters["items"] = static_cast<double>(frame.meshes.size());
        }
    }
    PoseTable::current() = {};
    Content::SetRoot({});
    Log::SetSink(old);
}

}  // namespace

BENCHMARK(BM_RenderBusiestLevel)->Unit(benchmark::kMillisecond);
// Second argument: 3 shadows and 4x multisampling (the game's setting); 1 shadows only, 2
// multisampling only, 0 neither, for comparison.
BENCHMARK(BM_RenderCrowd)
    ->Args({10, 3})
    ->Args({100, 3})
    ->Args({1000, 3})
    ->Args({4000, 3})
    ->Args({10, 0})
    ->Args({10, 1})
    ->Args({10, 2})
    ->Args({1000, 0})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GatherDrawLists)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderPeople)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GatherPosedPeople)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
