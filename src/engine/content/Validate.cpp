#include "engine/content/Validate.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/content/AssetChecks.h"
#include "engine/content/BuildList.h"
#include "engine/content/Content.h"
#include "engine/content/ContentFiles.h"
#include "engine/content/ContentRules.h"
#include "engine/content/MaterialFile.h"
#include "engine/content/SceneBuild.h"
#include "engine/content/ScenePlan.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

struct Job {
    fs::path root;
    bool buildList = false;
    std::vector<std::string> files;  // content paths
};

Job JobFor(const fs::path& path) {
    Job job;
    std::error_code ec;
    const fs::path full = fs::absolute(path).lexically_normal();
    if (fs::is_directory(full, ec)) {
        job.root = full;
        job.buildList = true;
        for (auto it = fs::recursive_directory_iterator(full, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
            const std::string rel = it->path().lexically_relative(full).generic_string();
            // input/ holds touch timelines for headless runs and levels/ the sources that
            // scripts/build-levels.py compiles into scenes; neither is a scene. materials/ holds
            // material files, read as such below; sprite sidecars are read by the renderer.
            if (rel != "build.json" && !rel.starts_with("input/") && !rel.starts_with("levels/") &&
                !rel.ends_with(".sprite.json"))
                job.files.push_back(rel);
        }
        std::sort(job.files.begin(), job.files.end());
        return job;
    }
    job.root = full.parent_path();
    for (fs::path up = job.root; !up.empty(); up = up.parent_path()) {
        if (fs::is_regular_file(up / "build.json", ec)) {
            job.root = up;
            break;
        }
        if (up == up.root_path()) break;
    }
    const std::string rel = full.lexically_relative(job.root).generic_string();
    if (rel == "build.json")
        job.buildList = true;
    else
        job.files.push_back(rel);
    return job;
}

// Builds a checked file into an inert scene of its own, runs the authoring rules over it and
// unloads it again.
void RunRules(const std::string& file, content::ScenePlan plan) {
    Scene* scene = Runtime::Current().CreateScene(file, -1, true);
    content::SceneBuild build(std::move(plan), scene);
    build.Step(SIZE_MAX);
    build.Release();
    content::ContentObjects objects;
    for (size_t i = 0; i < build.total(); ++i)
        if (GameObject* o = build.object(i)) objects.push_back(o);
    content::ContentCheck check(file);
    content::ContentRules::RunAll(objects, check);
    Runtime::Current().UnloadScene(scene);
}

}  // namespace

int ValidateContent(const fs::path& path, std::ostream& out) {
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        out << path.string() << ": no such file or folder\n";
        return 1;
    }
    const Job job = JobFor(path);
    const fs::path oldRoot = Content::Root();
    std::optional<Runtime> runtime;
    if (!Runtime::Exists()) runtime.emplace();

    std::vector<std::string> problems, warnings;
    std::set<std::string> seen;  // a template's problems show again wherever it is used
    Log::Sink old = Log::SetSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Info || !seen.emplace(line).second) return;
        (level == LogLevel::Error ? problems : warnings).emplace_back(line);
    });
    Content::SetRoot(job.root);
    if (job.buildList) content::ReadBuildList();
    for (const std::string& file : job.files) {
        if (file.starts_with("materials/")) {
            Material scratch(file.substr(0, file.size() - 5));
            content::ReadMaterialFile(scratch.name(), scratch);
            continue;
        }
        content::FileProblems fileProblems(file);
        std::optional<content::ScenePlan> plan;
        if (content::IsAssetFile(file)) {
            content::CheckAssetFile(file, fileProblems);
        } else if (std::optional<content::Json> doc = content::ReadJsonFile(file, fileProblems)) {
            plan = content::PlanDocument(*doc, {.file = file});
            content::CheckAssetNames(*doc, fileProblems);
        }
        if (plan) RunRules(file, std::move(*plan));
    }
    Log::SetSink(std::move(old));
    Content::SetRoot(oldRoot);

    for (const std::string& line : problems) out << line << '\n';
    for (const std::string& line : warnings) out << "warning: " << line << '\n';
    const size_t files = job.files.size() + (job.buildList ? 1 : 0);
    if (problems.empty())
        out << "validate: " << files << (files == 1 ? " file" : " files") << ", no problems";
    else
        out << "validate: " << problems.size() << (problems.size() == 1 ? " problem" : " problems") << " in "
            << files << (files == 1 ? " file" : " files");
    if (!warnings.empty())
        out << ", " << warnings.size() << (warnings.size() == 1 ? " warning" : " warnings");
    out << '\n';
    return problems.empty() ? 0 : 1;
}

}  // namespace engine
