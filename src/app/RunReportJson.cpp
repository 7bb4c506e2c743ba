// The run summary as JSON: kept apart from the watching, so the JSON library compiles here alone.
#include <cmath>
#include <nlohmann/json.hpp>

#include "app/RunReport.h"
#include "engine/base/FileIO.h"
#include "engine/core/Runtime.h"
#include "game/flow/SaveFile.h"
#include "game/flow/SaveManager.h"

namespace app {

namespace {

// Times to the millisecond, so the summary reads cleanly.
double Millis(double seconds) {
    return std::round(seconds * 1000.0) / 1000.0;
}

nlohmann::ordered_json FrameTimes(const FrameStats& f) {
    auto micros = [](double ms) { return std::round(ms * 1000.0) / 1000.0; };
    nlohmann::ordered_json j;
    j["frames"] = f.count();
    j["meanMs"] = micros(f.meanMs());
    j["p99Ms"] = micros(f.p99Ms());
    j["maxMs"] = micros(f.maxMs());
    j["maxFrame"] = f.maxFrame();
    return j;
}

}  // namespace

std::string RunReport::ToJson(unsigned seed, double dt, long frames) const {
    nlohmann::ordered_json j;
    j["seed"] = seed;
    j["dt"] = dt;
    j["frames"] = frames;
    j["time"] = Millis(engine::Runtime::Current().time());
    j["levels"] = nlohmann::ordered_json::array();
    for (const LevelRecord& r : levels_) {
        nlohmann::ordered_json l;
        l["scene"] = r.scene;
        l["buildIndex"] = r.buildIndex;
        l["outcome"] = r.outcome;
        if (!r.failure.empty()) l["failure"] = r.failure;
        l["fromSection"] = r.fromSection;
        l["sections"] = r.sections;
        l["sectionCount"] = r.sectionCount;
        l["zaps"] = r.zaps;
        l["humansZapped"] = r.humansZapped;
        l["misses"] = r.misses;
        l["crystals"] = r.crystals;
        if (!r.king.empty()) l["king"] = r.king;
        l["time"] = Millis(r.time);
        l["frameTimes"] = FrameTimes(r.frames);
        j["levels"].push_back(std::move(l));
    }
    j["victories"] = victories_;
    j["frameTimes"] = FrameTimes(frames_);
    // Only a look: a file that is no save stays where it is and the summary shows null.
    const engine::FileContents file =
        engine::TryReadFile(game::SaveManager::SavePath(), game::SaveFile::maxFileBytes);
    const auto save =
        file.status == engine::ReadStatus::Ok ? game::SaveFile::Decode(file.bytes, nullptr) : std::nullopt;
    j["save"] = save ? nlohmann::ordered_json::parse(save->ToJson()) : nlohmann::ordered_json();
    return j.dump(2) + "\n";
}

bool RunReport::WriteTo(const std::filesystem::path& file, unsigned seed, double dt, long frames) const {
    return engine::WriteFileAtomic(file, ToJson(seed, dt, frames));
}

}  // namespace app
