// Long play: the autoplay player wins level after level of the shipped campaign, headless, the
// way `pellowick run --headless --autoplay --levels N` plays. Reported at the start and at the end
// of the run: levels a second, resident memory, and the main scene's components and sound
// sources. Goal: flat memory (within a few percent) and flat speed over 10,000 levels.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "app/Autoplay.h"
#include "app/GameStart.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/services/PersistentData.h"
#include "game/flow/GameControl.h"
#include "game/flow/LevelManager.h"

namespace {

namespace fs = std::filesystem;

// The first two numbers of statm are the total and resident sizes in pages. With 4096-byte pages,
// 25,600 resident pages give 100 MB. Returns 0 when the file cannot be opened or read.
double ResidentMegabytes() {
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Adds up the components of type T under every root of the scene with build index 1, and gives 0
// when that scene is absent. One buffer serves all roots and is cleared for each, so a root's
// finds are added once.
template <typename T>
size_t CountInMainScene() {
    engine::Scene* main = engine::SceneManager::GetSceneByBuildIndex(1);
    if (!main) return 0;
    std::vector<engine::GameObject*> roots;
    main->GetRootGameObjects(roots);
    size_t n = 0;
    std::vector<T*> found;
    for (engine::GameObject* r : roots) {
        found.clear();
        r->GetComponentsInChildren<T>(found, true);
        n += found.size();
    }
    return n;
}

// Gives 0 while there is no level manager, so the frame loop keeps stepping until the game has
// created one.
int LevelsWon() {
    const game::LevelManager* m = game::GameControl::levelManager.Get();
    return m ? m->totalLevelsCompleted : 0;
}

// The zero defaults matter: a sample whose level count is not reached before the frame cap stays
// all zero.
struct Sample {
    double seconds = 0, megabytes = 0;
    size_t components = 0, sources = 0;
};

Sample Take(std::chrono::steady_clock::time_point start) {
    // Braced initialisers run left to right, so the clock is read before memory is measured and
    // components are counted.
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
            ResidentMegabytes(), CountInMainScene<engine::Component>(),
            CountInMainScene<engine::AudioSource>()};
}

void BM_LongPlay(benchmark::State& state) {
    const int levels = static_cast<int>(state.range(0));
    // One twentieth of the run, at least one level: 10 of 200, 500 of 10,000.
    const int window = std::max(levels / 20, 1);  // levels measured at each end
    // The process id in the name keeps runs at the same time from sharing saves, and the folder is
    // emptied first so play starts without old progress.
    const fs::path data = fs::temp_directory_path() / ("pellowick-longplay-" + std::to_string(::getpid()));
    fs::remove_all(data);
    engine::PersistentData::SetFolder(data);
    long errors = 0;
    // The sink holds a reference to the local errors, so the old sink must be put back before this
    // function returns.
    engine::Log::Sink old = engine::Log::SetSink([&](engine::LogLevel level, std::string_view) {
        if (level == engine::LogLevel::Error) ++errors;
    });
    for (auto _ : state) {
        engine::Runtime runtime;
        if (!app::StartGame(runtime, {1, "", PELLOWICK_SOURCE_DIR "/content"})) {
            state.SkipWithError("the game did not start");
            // Leaves the loop instead of the function, so the sink and data folder below are still
            // restored.
            break;
        }
        app::Autoplay player;
        const auto start = std::chrono::steady_clock::now();
        Sample first, firstEnd, last, lastEnd;
        bool firstTaken = false, firstEndTaken = false, lastTaken = false;
        // Five minutes of game time for each level at 60 frames a second: 18,000 frames a level,
        // 3.6 million for 200. It ends the run if the player gets stuck.
        const long cap = 60L * 60 * 5 * levels;
        for (long frame = 0; frame < cap && LevelsWon() < levels; ++frame) {
            player.BeforeFrame();
            runtime.Step(1.0 / 60.0);
            const int won = LevelsWon();
            // Timing starts at the first win, which leaves start-up out. For 200 levels the
            // samples fall at 1, 11, 190 and 200 wins.
            if (!firstTaken && won >= 1) first = Take(start), firstTaken = true;
            if (!firstEndTaken && won >= 1 + window) firstEnd = Take(start), firstEndTaken = true;
            if (!lastTaken && won >= levels - window) last = Take(start), lastTaken = true;
        }
        lastEnd = Take(start);
        state.counters["levels"] = LevelsWon();
        // The lower bound on the elapsed time prevents a division by zero when both samples are
        // equal.
        state.counters["levels_per_s_start"] = window / std::max(firstEnd.seconds - first.seconds, 1e-9);
        state.counters["levels_per_s_end"] = window / std::max(lastEnd.seconds - last.seconds, 1e-9);
        // The start figures for memory, components and sources come from the end of the first
        // window, when several levels have already been played.
        state.counters["rss_mb_start"] = firstEnd.megabytes;
        state.counters["rss_mb_end"] = lastEnd.megabytes;
        state.counters["main_components_start"] = double(firstEnd.components);
        state.counters["main_components_end"] = double(lastEnd.components);
        state.counters["main_sources_start"] = double(firstEnd.sources);
        state.counters["main_sources_end"] = double(lastEnd.sources);
        state.counters["errors"] = double(errors);
    }
    // The runtime was destroyed with the loop body, so errors logged during its teardown still
    // went to the counting sink.
    engine::Log::SetSink(std::move(old));
    engine::PersistentData::UseDefaultFolder();
    fs::remove_all(data);
}
// One iteration is a whole playthrough, so the count is fixed at one instead of letting the
// library repeat it.
BENCHMARK(BM_LongPlay)->Arg(200)->Arg(10000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
