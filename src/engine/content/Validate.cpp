#include "engine/content/Validate.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/content/BuildList.h"
#include "engine/content/Content.h"
#include "engine/content/ContentFiles.h"
#include "engine/content/ContentRules.h"
#include "engine/content/ScenePlan.h"
#include "engine/core/Runtime.h"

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
            // scripts/build-levels.py compiles into scenes; neither is a scene.
            if (rel != "build.json" && !rel.starts_with("input/") && !rel.starts_with("levels/"))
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

    std::vector<std::string> problems;
    std::set<std::string> seen;  // a template's problems show again wherever it is used
    Log::Sink old = Log::SetSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error && seen.emplace(line).second) problems.emplace_back(line);
    });
    Content::SetRoot(job.root);
    if (job.buildList) content::ReadBuildList();
    for (const std::string& file : job.files) {
        content::FileProblems fileProblems(file);
        if (std::optional<content::Json> doc = content::ReadJsonFile(file, fileProblems)) {
            content::PlanDocument(*doc, {.file = file});
            content::CheckContentRules(*doc, fileProblems);
        }
    }
    Log::SetSink(std::move(old));
    Content::SetRoot(oldRoot);

    for (const std::string& line : problems) out << line << '\n';
    const size_t files = job.files.size() + (job.buildList ? 1 : 0);
    if (problems.empty())
        out << "validate: " << files << (files == 1 ? " file" : " files") << ", no problems\n";
    else
        out << "validate: " << problems.size() << (problems.size() == 1 ? " problem" : " problems") << " in "
            << files << (files == 1 ? " file" : " files") << '\n';
    return problems.empty() ? 0 : 1;
}

}  // namespace engine
