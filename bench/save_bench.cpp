// The save file's format on the reference files the .NET formatter wrote: time per encode and
// decode, heap allocations per call ("allocs") and those beyond the result's own blocks
// ("allocs_beyond_result", should read 0). The .NET side of the comparison: save_formatter_bench.cs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "engine/base/FileIO.h"
#include "game/flow/SaveFile.h"

namespace {

namespace fs = std::filesystem;

// Keeps a file's bytes beside the record decoded from them: Encode starts from the record, Decode
// from the bytes, and both take the byte length for their throughput.
struct Reference {
    std::string name;
    std::string bytes;
    game::SaveFile save;
};

std::vector<Reference> LoadReferences() {
    std::vector<Reference> out;
    const fs::path dir = fs::path(PELLOWICK_SHARED_DIR) / "testdata" / "savefile";
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty range instead of an
    // exception, and main then reports the empty list.
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        if (e.path().extension() != ".sav") continue;
        std::optional<std::string> bytes = engine::ReadFile(e.path());
        if (!bytes) continue;
        std::optional<game::SaveFile> save = game::SaveFile::Decode(*bytes, nullptr);
        if (save) out.push_back({e.path().stem().string(), std::move(*bytes), std::move(*save)});
    }
    // Directory order is unspecified; sorting by name registers the benchmarks in the same order
    // on each run.
    std::sort(out.begin(), out.end(), [](const Reference& a, const Reference& b) { return a.name < b.name; });
    return out;
}

// The heap blocks a record holds: a copy allocates exactly those.
long long AllocationsOf(const game::SaveFile& save) {
    const long long before = bench::allocations;
    game::SaveFile copy = save;
    benchmark::DoNotOptimize(copy);
    return bench::allocations - before;
}

void Encode(benchmark::State& state, const Reference* ref) {
    const long long before = bench::allocations;
    for (auto _ : state) benchmark::DoNotOptimize(ref->save.Encode());
    // The loop has ended here, so the count is final: 3,000 allocations over 1,000 iterations read
    // as 3.
    const double allocs = double(bench::allocations - before) / double(state.iterations());
    state.counters["allocs"] = allocs;
    state.counters["allocs_beyond_result"] = allocs - 1.0;  // the result is one string
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * ref->bytes.size()));
}

void Decode(benchmark::State& state, const Reference* ref) {
    // Measured before the counter is read below, so the copy made for this figure stays out of the
    // decode count. A record whose copy takes 14 blocks and whose decode takes 14 reads 0 beyond
    // the result.
    const long long result = AllocationsOf(ref->save);
    const long long before = bench::allocations;
    for (auto _ : state) benchmark::DoNotOptimize(game::SaveFile::Decode(ref->bytes, nullptr));
    const double allocs = double(bench::allocations - before) / double(state.iterations());
    state.counters["allocs"] = allocs;
    state.counters["allocs_beyond_result"] = allocs - double(result);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * ref->bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
    // The registered benchmarks hold pointers into this vector, so it must stay unchanged until
    // the run is over.
    static const std::vector<Reference> references = LoadReferences();
    if (references.empty()) {
        std::fprintf(stderr, "no reference save files in %s/testdata/savefile\n", PELLOWICK_SHARED_DIR);
        return 1;
    }
    for (const Reference& r : references) {
        benchmark::RegisterBenchmark(("BM_Encode/" + r.name).c_str(), Encode, &r);
        benchmark::RegisterBenchmark(("BM_Decode/" + r.name).c_str(), Decode, &r);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
