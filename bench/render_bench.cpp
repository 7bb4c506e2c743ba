// The windowed renderer at 540 x 1170 with shadows and 4x multisampling: frame time, draw calls
// and texture memory of the busiest shipped level played by the autoplay player and of a crowd of
// N people (a capsule body and a sphere head each, every person its own colour, one sun casting
// the shadow map), and the heap allocations of gathering the draw lists once the scene has
// settled; the same for a crowd of shipped people, each a rig of pieces striking one of the era's
// poses. Run it under a virtual display with software OpenGL:
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a build/release/bench/render_bench
// Time is the wall time of a finished frame; CPU the time of every thread of the process
// (software GL draws on a pool of threads), the work a frame costs, which a machine shared with
// other jobs changes less; main_cpu_ms the main thread's share, which no number of cores spreads.
// drawCalls stays flat as N grows: meshes are drawn instanced, one call a look a pass. The level
// played as the game plays it (look 7) also reports the scene's scale it settled on.
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "app/Autoplay.h"
#include "app/GameStart.h"
#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include "engine/base/MathUtil.h"
#include "engine/base/Screen.h"
#include "engine/content/Content.h"
#include "engine/content/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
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
#include "engine/services/PersistentData.h"
#include "game/common/Constants.h"
#include "game/flow/LevelManager.h"
#include "game/flow/SaveFile.h"
#include "game/flow/SaveManager.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 540, kHeight = 1170;
// The campaign's levels (content/levels/campaign.json) and the busiest of them, by the survey below.
constexpr int kCampaignLevels = 34, kBusiestLevel = 28;

// CPU time of the calling thread: under software GL the main thread shades the vertices and
// sorts the triangles into tiles, the part of a frame no other thread can take.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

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

// The shared window at the phone's size, or the benchmark skipped when no display opens.
bool OpenDrawing(benchmark::State& state) {
    if (!SharedWindow()) {
        state.SkipWithError("no display: run under xvfb-run -a");
        return false;
    }
    Screen::SetSize(kWidth, kHeight);
    return true;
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

// `look`: bit 0 shadows, bit 1 4x multisampling, bit 2 multisampling given up when frames run
// slow, as the game does.
FrameRenderer& SharedRenderer(int64_t look) {
    static FrameRenderer msaa({}, 4), plain({}, 0);
    static bool fixed = (msaa.SetAdaptiveQuality(false), plain.SetAdaptiveQuality(false), true);
    (void)fixed;
    // A fresh one each run, so each run starts multisampled.
    static std::unique_ptr<FrameRenderer> adaptive;
    if (look & 4) {
        adaptive = std::make_unique<FrameRenderer>(std::filesystem::path{}, 4);
        adaptive->SetShadows((look & 1) != 0);
        return *adaptive;
    }
    FrameRenderer& r = (look & 2) ? msaa : plain;
    r.SetShadows((look & 1) != 0);
    return r;
}

void Measure(benchmark::State& state, Runtime& rt, int look = 3) {
    FrameRenderer& renderer = SharedRenderer(look);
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
    if (!OpenDrawing(state)) return;
    const Log::Sink old = Log::SetSink([](LogLevel, std::string_view) {});
    {
        Runtime rt;
        BuildCrowd(rt, static_cast<int>(state.range(0)));
        Measure(state, rt, static_cast<int>(state.range(1)));
    }
    Log::SetSink(old);
}

// A fresh data folder whose save starts the campaign at `level` (0 the first).
bool SaveAtLevel(const fs::path& data, int level) {
    fs::remove_all(data);
    fs::create_directories(data);
    PersistentData::SetFolder(data);
    game::SaveFile save;
    save.versionOnSave = "0.1.0";
    save.highestLevel = save.totalLevelsCompleted = level;
    return save.WriteTo(game::SaveManager::SavePath());
}

// The shipped game from the splash, played by the autoplay player from a save at campaign level
// range(0): headless until the level is loaded and range(1) seconds more (the start panel is
// tapped after about a second, the scanner comes down over the first crowd after about three),
// then each iteration one frame of play drawn at 540 x 1170 and finished, with range(2) the look
// as for the crowd (3: shadows and 4x multisampling). Reported: the
// frame's mean (the benchmark's time), its 99th percentile and maximum, and the last frame's draw
// calls and instances.
void BM_RenderLevel(benchmark::State& state) {
    if (!OpenDrawing(state)) return;
    const Log::Sink old = Log::SetSink([](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    });
    const fs::path data = fs::temp_directory_path() / ("pellowick-render-" + std::to_string(::getpid()));
    {
        Runtime rt;
        app::Autoplay player;
        const auto step = [&] {
            player.BeforeFrame();
            rt.Step(1.0 / 60);
        };
        bool loaded = SaveAtLevel(data, static_cast<int>(state.range(0))) &&
                      app::StartGame(rt, {1, "", PELLOWICK_SOURCE_DIR "/content"});
        for (int i = 0; loaded && !game::LevelManager::SceneLoaded(); ++i)
            if (i == 60 * 60)
                loaded = false;
            else
                step();
        if (!loaded) {
            state.SkipWithError("the level does not load");
        } else {
            for (int i = 0; i < 60 * state.range(1); ++i) step();
            FrameRenderer& renderer = SharedRenderer(state.range(2));
            RenderStats stats;
            std::vector<double> ms;
            ms.reserve(static_cast<size_t>(state.max_iterations));
            const double mainBefore = ThreadCpuMs();
            for (auto _ : state) {
                const auto start = std::chrono::steady_clock::now();
                step();
                stats = renderer.Render(kWidth, kHeight, rt.time());
                glFinish();
                ms.push_back(
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                        .count());
            }
            state.counters["main_cpu_ms"] = (ThreadCpuMs() - mainBefore) / static_cast<double>(ms.size());
            std::sort(ms.begin(), ms.end());
            state.counters["median_ms"] = ms[ms.size() / 2];
            state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
            state.counters["max_ms"] = ms.back();
            state.counters["drawCalls"] = stats.drawCalls;
            state.counters["instances"] = stats.meshInstances;
            state.counters["triangles"] = static_cast<double>(stats.triangles);
            state.counters["samples"] = renderer.samples();
            state.counters["scale"] = renderer.scale();
        }
    }
    PersistentData::UseDefaultFolder();
    fs::remove_all(data);
    Content::SetRoot({});
    Log::SetSink(old);
}

// Gathering the draw lists of a settled crowd (nothing changed since the last frame, so every item
// stands): CPU time and heap allocations a frame.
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
    if (!OpenDrawing(state)) return;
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

// Gathering the draw lists of posed people while time goes on: each animator's pose and joints are
// worked out once, and every piece's matrix is written again.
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

// The busiest shipped level (the most people and props drawn, and among the slowest to draw, of a
// survey of every campaign level), 20 seconds of play from 2 seconds after it loads, drawn as the
// game draws it (look 7).
BENCHMARK(BM_RenderLevel)
    ->Args({kBusiestLevel, 2, 7})
    ->Iterations(60 * 20)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
// The same level over the first crowd, 3 seconds each: shadows and multisampling kept whatever the
// frame time, then without shadows, without multisampling, neither.
BENCHMARK(BM_RenderLevel)
    ->Args({kBusiestLevel, 4, 3})
    ->Args({kBusiestLevel, 4, 2})
    ->Args({kBusiestLevel, 4, 1})
    ->Args({kBusiestLevel, 4, 0})
    ->Iterations(60 * 3)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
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
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GatherDrawLists)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderPeople)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GatherPosedPeople)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

// PELLOWICK_RENDER_SURVEY=1 adds every campaign level, 3 seconds of play each from when the
// scanner comes down over the first crowd, to find the busiest.
const bool kSurvey = [] {
    if (!std::getenv("PELLOWICK_RENDER_SURVEY")) return false;
    for (int level = 0; level < kCampaignLevels; ++level)
        benchmark::RegisterBenchmark("BM_RenderLevel", BM_RenderLevel)
            ->Args({level, 4, 3})
            ->Iterations(60 * 3)
            ->MeasureProcessCPUTime()
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    return true;
}();

BENCHMARK_MAIN();
