// A shipped level (the scan level) with N extra people, each a copy of one of its people with all
// its objects and components, N = 100 to 10,000. Measures, on the real path (the content loader,
// the game's components, the frame loop, a fixed 1/60 s step):
//   BM_Frame            one frame once the level runs
//   BM_LoadUnload       a background load and the unload after it, frame by frame, with the
//                       frames just after each (loading by object count, every Start runs in the
//                       first; to a budget, while the scene wakes): the worst frame
//                       of each in main-thread CPU time (load_worst_ms, unload_worst_ms; the wall
//                       clock beside it, *_wall_ms) and the frames they take, loading by object
//                       count (budget 0) or to a 4 ms time budget a frame
//   BM_UnloadBodies     N crates (a rigid body and a box each, apart, resting on kinematic
//                       holders) destroyed in one frame: that frame, in main-thread CPU time
//   BM_InterfaceHit     one interface hit test (a touch down) over a small panel, with the crowd
//   BM_RenderGather     the render side's CPU work a frame: the 3D draw lists gathered and the
//                       interface walked in draw order (canvases, then each one's graphics), the
//                       people posed from the shipped pose file as the game does; second argument
//                       1: time goes on a frame each iteration (every pose moves), 0: it stands
//                       still (nothing changed since the last frame); and the heap allocations a
//                       frame, in all and in the gather alone
// The game logs each person it cannot place; the log is silenced while measuring.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/content/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/gl/ProceduralPoses.h"
#include "engine/gl/SceneFrame.h"
#include "engine/model/ModelLibrary.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEventSystem.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr double kStep = 1.0 / 60.0;
const fs::path kShipped = fs::path(PELLOWICK_SOURCE_DIR) / "content";

// Renames every string that names an object of the copied person.
void Rename(json& j, const std::map<std::string, std::string>& ids) {
    if (j.is_string()) {
        if (auto it = ids.find(j.get<std::string>()); it != ids.end()) j = it->second;
    } else if (j.is_structured()) {
        for (auto& v : j) Rename(v, ids);
    }
}

// The scan level with `extra` more copies of its baker, in rows behind the market.
std::string WriteStressLevel(int extra) {
    // One folder a process, so runs side by side never write each other's level; gone at exit.
    static struct Written {
        std::set<fs::path> roots;
        ~Written() {
            std::error_code ignored;
            for (const fs::path& r : roots) fs::remove_all(r, ignored);
        }
    } written;
    const fs::path root = fs::temp_directory_path() /
                          ("pellowick-stress-" + std::to_string(::getpid()) + "-" + std::to_string(extra));
    written.roots.insert(root);
    fs::create_directories(root / "scenes");
    // Everything else is the shipped content's: templates, models, materials, images, poses.
    for (const fs::directory_entry& e : fs::directory_iterator(kShipped)) {
        const fs::path name = e.path().filename();
        if (name == "scenes" || name == "build.json") continue;
        fs::remove(root / name);
        if (e.is_directory())
            fs::create_directory_symlink(e.path(), root / name);
        else
            fs::create_symlink(e.path(), root / name);
    }
    std::ifstream in(kShipped / "scenes" / "level_scan.json");
    json level = json::parse(in);
    json& objects = level["objects"];
    // The baker and everything below it.
    std::set<std::string> person{"baker"};
    std::vector<json> parts;
    for (const json& o : objects) {
        const std::string id = o.value("id", "");
        if (id == "baker" || (o.contains("parent") && person.count(o["parent"].get<std::string>()))) {
            person.insert(id);
            parts.push_back(o);
        }
    }
    for (int i = 0; i < extra; ++i) {
        std::map<std::string, std::string> ids;
        for (const std::string& id : person) ids[id] = id + "_" + std::to_string(i);
        for (json part : parts) {
            Rename(part, ids);
            if (part["id"] == ids["baker"])
                part["position"] = {static_cast<double>(i % 50) - 25.0, 0.0, 20.0 + (i / 50) * 1.5};
            objects.push_back(std::move(part));
        }
    }
    std::ofstream(root / "scenes" / "stress.json") << level.dump();
    std::ofstream(root / "build.json") << R"({"scenes": ["scenes/stress.json"]})";
    return root.string();
}

// The main thread's CPU time, as the run report counts frames: on a shared machine the wall
// clock also counts the time other processes had the core.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

struct Worst {
    double cpuMs = 0, wallMs = 0;
    int frames = 0;
};

// Steps until `done` and `after` frames more (the first frames the loaded scene runs in), keeping
// the worst frame and counting the frames until `done`.
template <typename Done>
void RunUntil(engine::Runtime& rt, Done done, Worst& worst, int after = 0) {
    worst.frames = 0;
    // By time, not frames: a budgeted load's reading thread takes what it takes while frames spin.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    auto step = [&] {
        const auto start = std::chrono::steady_clock::now();
        const double cpu = ThreadCpuMs();
        rt.Step(kStep);
        worst.cpuMs = std::max(worst.cpuMs, ThreadCpuMs() - cpu);
        worst.wallMs = std::max(
            worst.wallMs,
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    };
    while (!done() && std::chrono::steady_clock::now() < giveUp) {
        step();
        ++worst.frames;
    }
    for (int i = 0; i < after; ++i) step();
}

struct QuietLog {
    engine::Log::Sink old = engine::Log::SetSink([](engine::LogLevel l, std::string_view t) {
        if (l == engine::LogLevel::Error) fprintf(stderr, "%.*s\n", (int)t.size(), t.data());
    });
    ~QuietLog() { engine::Log::SetSink(old); }
};

// False when the level did not load (the content changed under the benchmark).
bool LoadLevel(engine::Runtime& rt, benchmark::State& state) {
    engine::AsyncOperation op = engine::SceneManager::LoadSceneAsync(0, engine::LoadSceneMode::Additive);
    Worst worst;
    RunUntil(
        rt, [&] { return op.isDone(); }, worst);
    if (op.failed() || rt.scenes().empty()) state.SkipWithError("the stress level did not load");
    return !op.failed() && !rt.scenes().empty();
}

void BM_Frame(benchmark::State& state) {
    QuietLog quiet;
    engine::Content::SetRoot(WriteStressLevel(static_cast<int>(state.range(0))));
    engine::Runtime rt;
    if (!LoadLevel(rt, state)) return;
    for (int i = 0; i < 30; ++i) rt.Step(kStep);
    for (auto _ : state) rt.Step(kStep);
    state.counters["objects"] = static_cast<double>(rt.scenes().back()->objects().size());
}
BENCHMARK(BM_Frame)->Arg(100)->Arg(1000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_LoadUnload(benchmark::State& state) {
    QuietLog quiet;
    engine::Content::SetRoot(WriteStressLevel(static_cast<int>(state.range(0))));
    Worst load, unload;
    for (auto _ : state) {
        engine::Runtime rt;
        engine::SceneManager::SetFrameBudget(static_cast<double>(state.range(1)));
        rt.Step(kStep);
        engine::AsyncOperation loading =
            engine::SceneManager::LoadSceneAsync(0, engine::LoadSceneMode::Additive);
        RunUntil(
            rt, [&] { return loading.isDone(); }, load, 2);
        for (int i = 0; i < 10; ++i) rt.Step(kStep);
        engine::AsyncOperation unloading = engine::SceneManager::UnloadSceneAsync(0);
        RunUntil(
            rt, [&] { return unloading.isDone(); }, unload, 1);
    }
    state.counters["load_worst_ms"] = load.cpuMs;
    state.counters["load_worst_wall_ms"] = load.wallMs;
    state.counters["load_frames"] = load.frames;
    state.counters["unload_worst_ms"] = unload.cpuMs;
    state.counters["unload_worst_wall_ms"] = unload.wallMs;
    state.counters["unload_frames"] = unload.frames;
}
BENCHMARK(BM_LoadUnload)
    ->ArgsProduct({{100, 1000, 5000, 10000}, {0, 4}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_UnloadBodies(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    double worst = 0;
    for (auto _ : state) {
        engine::Runtime rt;
        std::vector<engine::GameObject*> crates;
        for (int i = 0; i < n; ++i) {
            engine::GameObject* o = engine::GameObject::Create("crate");
            o->transform().SetPosition(
                {static_cast<float>(i % 100) * 3.0f, 0.0f, static_cast<float>(i / 100) * 3.0f});
            o->AddComponent<engine::BoxCollider>();
            o->AddComponent<engine::Rigidbody>()->isKinematic = true;
            crates.push_back(o);
        }
        for (int i = 0; i < 3; ++i) rt.Step(kStep);
        for (engine::GameObject* o : crates) engine::Destroy(o);
        const double cpu = ThreadCpuMs();
        rt.Step(kStep);
        worst = std::max(worst, ThreadCpuMs() - cpu);
    }
    state.counters["unload_ms"] = worst;
    state.counters["us_per_body"] = worst * 1e3 / n;
}
BENCHMARK(BM_UnloadBodies)->Arg(1000)->Arg(4000)->Arg(16000)->Iterations(1)->Unit(benchmark::kMillisecond);

// A canvas of 20 panels over the crowd.
void AddPanel() {
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::RectTransform>();
    for (int i = 0; i < 20; ++i) {
        engine::GameObject* o = engine::GameObject::Create("Panel", &canvas->transform());
        auto* r = o->AddComponent<engine::RectTransform>();
        r->sizeDelta = {40, 40};
        r->anchoredPosition = {static_cast<float>(i * 10), 0};
        o->AddComponent<engine::Image>();
    }
}

void BM_InterfaceHit(benchmark::State& state) {
    QuietLog quiet;
    engine::Content::SetRoot(WriteStressLevel(static_cast<int>(state.range(0))));
    engine::Runtime rt;
    if (!LoadLevel(rt, state)) return;
    AddPanel();
    rt.Step(kStep);
    for (auto _ : state) benchmark::DoNotOptimize(engine::UIEventSystem::Raycast({270, 585}));
}
BENCHMARK(BM_InterfaceHit)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_RenderGather(benchmark::State& state) {
    QuietLog quiet;
    engine::Content::SetRoot(WriteStressLevel(static_cast<int>(state.range(0))));
    engine::Runtime rt;
    engine::ModelLibrary::Install();  // the people's models bake at the first gather, as in the game
    if (!engine::PoseTable::current().Load("poses.json")) {
        state.SkipWithError("the shipped poses do not load");
        return;
    }
    if (!LoadLevel(rt, state)) return;
    AddPanel();
    for (int i = 0; i < 30; ++i) rt.Step(kStep);
    engine::SceneFrame frame;
    frame.Gather(rt.time());
    std::vector<engine::Canvas*> canvases;
    std::vector<engine::Graphic*> graphics;
    double t = rt.time();
    const long long before = bench::allocations;
    long long inGather = 0;
    for (auto _ : state) {
        if (state.range(1)) t += kStep;
        const long long gatherBefore = bench::allocations;
        frame.Gather(t);
        inGather += bench::allocations - gatherBefore;
        canvases.clear();
        engine::Canvas::GetCanvasesInDrawOrder(canvases);
        for (engine::Canvas* c : canvases) {
            graphics.clear();
            c->GetGraphics(graphics);
        }
        benchmark::DoNotOptimize(graphics.data());
    }
    state.counters["allocsPerFrame"] =
        static_cast<double>(bench::allocations - before) / static_cast<double>(state.iterations());
    state.counters["gatherAllocsPerFrame"] =
        static_cast<double>(inGather) / static_cast<double>(state.iterations());
    state.counters["meshItems"] = static_cast<double>(frame.meshes.size());
    engine::PoseTable::current() = {};
}
BENCHMARK(BM_RenderGather)->ArgsProduct({{100, 1000, 5000, 10000}, {1, 0}})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
