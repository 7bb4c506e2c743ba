// Loading the art of a level: every model its scene names read from content/models and baked
// into meshes (parse and bake; the GPU upload belongs to the renderer's benchmarks). Each
// iteration starts cold: the content folder is set again, which forgets every parsed file.
// Counters: models baked, triangles and the bytes of the baked meshes (their memory).
//   build/release/bench/art_bench
#include <benchmark/benchmark.h>

#include <set>
#include <string>

#include "engine/base/FileIO.h"
#include "engine/content/Content.h"
#include "engine/content/JsonValues.h"
#include "engine/model/ModelLibrary.h"

using namespace engine;

namespace {

const std::filesystem::path kContent = PELLOWICK_BENCH_CONTENT_DIR;

void Collect(const content::Json& j, std::set<std::string>& names) {
    if (j.is_string()) {
        if (j.get_ref<const std::string&>().starts_with(ModelLibrary::kPrefix))
            names.insert(j.get<std::string>());
    } else if (j.is_structured()) {
        for (const auto& item : j) Collect(item, names);
    }
}

std::set<std::string> ModelsOf(const std::string& scene) {
    std::set<std::string> names;
    if (auto text = ReadFile(kContent / scene)) Collect(content::Json::parse(*text), names);
    return names;
}

void BM_LoadLevelArt(benchmark::State& state, const char* scene) {
    const std::set<std::string> names = ModelsOf(scene);
    size_t triangles = 0, bytes = 0;
    for (auto _ : state) {
        Content::SetRoot(kContent);
        triangles = bytes = 0;
        for (const std::string& name : names) {
            auto mesh = ModelLibrary::Bake(name);
            if (!mesh) {
                state.SkipWithError(("model does not bake: " + name).c_str());
                return;
            }
            triangles += mesh->indices.size() / 3;
            bytes += mesh->vertices.size() * (sizeof(Vector3) * 2 + sizeof(Vector2) + sizeof(Color)) +
                     mesh->indices.size() * sizeof(uint32_t);
        }
        benchmark::DoNotOptimize(triangles);
    }
    state.counters["models"] = static_cast<double>(names.size());
    state.counters["triangles"] = static_cast<double>(triangles);
    state.counters["meshBytes"] = static_cast<double>(bytes);
}

}  // namespace

BENCHMARK_CAPTURE(BM_LoadLevelArt, level_scan, "scenes/level_scan.json")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadLevelArt, level_action, "scenes/level_action.json")->Unit(benchmark::kMillisecond);
// Campaign levels that name the most models, a few eras.
BENCHMARK_CAPTURE(BM_LoadLevelArt, pirates_4, "scenes/campaign/4-pirates_4.json")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadLevelArt, wildwest_1, "scenes/campaign/5-wildwest_1.json")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadLevelArt, city_1, "scenes/campaign/6-city_1.json")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadLevelArt, city_6, "scenes/campaign/6-city_6.json")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
