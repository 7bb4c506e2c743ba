#include "engine/content/SceneManager.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <system_error>
#include <thread>

#include "engine/base/Log.h"
#include "engine/content/BuildList.h"
#include "engine/content/Content.h"
#include "engine/content/ContentFiles.h"
#include "engine/content/SceneLookup.h"
#include "engine/content/ScenePlan.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/Mesh.h"

namespace engine {

namespace {

using content::SceneOperation;
using Step = SceneOperation::Step;

// Progress of a load that is built and waits only for its activation.
constexpr float kBuilt = 0.9f;
// With a time budget: the share of the progress that checking takes, before building.
constexpr float kPlanned = 0.45f;

using Clock = std::chrono::steady_clock;

// The runtime's background operations. The end-of-frame hook owns it, so it goes with its runtime.
struct Manager {
    std::vector<std::shared_ptr<SceneOperation>> ops;  // request order
    size_t objectsPerFrame = 64;
    double budgetMs = 0;  // 0: by objectsPerFrame alone
    bool fixedPace = false;

    void EndOfFrame();
    bool Loading(const Scene* scene) const {
        return std::any_of(ops.begin(), ops.end(), [scene](const auto& op) {
            return op->scene == scene && op->step != Step::Done && op->step != Step::Unload;
        });
    }
};

std::weak_ptr<Manager> g_manager;

// A scene that a background load is still building (not yet awake).
bool BeingLoaded(const Scene* scene) {
    const std::shared_ptr<Manager> m = g_manager.lock();
    return m && m->Loading(scene);
}

Manager& GetManager() {
    if (std::shared_ptr<Manager> m = g_manager.lock()) return *m;
    auto m = std::make_shared<Manager>();
    g_manager = m;
    Runtime::Current().AddEndOfFrameHook([m] { m->EndOfFrame(); });
    return *m;
}

bool ReadAndPlan(SceneOperation& op) {
    content::FileProblems problems(op.file);
    const std::optional<content::Json> doc = content::ReadJsonFile(op.file, problems);
    if (!doc) return false;
    std::optional<content::ScenePlan> plan = content::PlanDocument(*doc, {.file = op.file});
    if (!plan) return false;
    Runtime& rt = Runtime::Current();
    op.scene = rt.CreateScene(std::filesystem::path(op.file).stem().string(), op.buildIndex);
    op.sceneOrder = op.scene->order();
    op.build.emplace(std::move(*plan), op.scene);
    op.progress = kBuilt / static_cast<float>(op.build->total() + 1);
    op.step = Step::Build;
    return true;
}

// At a fixed pace: frames to read a file, to wake or to unload objects, whatever the machine.
constexpr uint64_t kPacedBytesPerFrame = 1 << 20;
constexpr uint64_t kPacedObjectsPerFrame = 1024;

uint64_t FramesFor(uint64_t amount, uint64_t perFrame) {
    return std::max<uint64_t>(1, (amount + perFrame - 1) / perFrame);
}

// Budgeted load, first end of frame: the file goes to a worker thread (or, where none can start,
// is read when first polled).
bool StartReading(SceneOperation& op, bool paced) {
    content::FileProblems problems(op.file);
    std::filesystem::path path = content::ContentFilePath(op.file, problems);
    if (path.empty()) return false;
    if (paced) {
        std::error_code ec;
        const uintmax_t bytes = std::filesystem::file_size(path, ec);
        op.startFrame = Runtime::Current().frameCount();
        op.readDue = op.startFrame + FramesFor(ec ? 0 : bytes, kPacedBytesPerFrame);
    }
    try {
        op.reading = std::async(std::launch::async, content::ReadAndParse, std::move(path));
    } catch (const std::system_error&) {
        op.reading = std::async(std::launch::deferred, content::ReadAndParse, Content::Root() / op.file);
    }
    return true;
}

// Budgeted load: once the worker has read the file (or, at a fixed pace, once it is due: then it
// waits for it), the document starts being checked (`ok` false: the file was refused).
void TakeReadFile(SceneOperation& op, bool& ok, bool paced, size_t objectsPerFrame) {
    const bool due = paced && Runtime::Current().frameCount() >= op.readDue;
    if (!due && op.reading.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) return;
    content::ParsedFile parsed = op.reading.get();
    if (paced) {
        // Built at the frame a load by object count would be, or once read if that is later.
        size_t count = 0;
        if (parsed.doc && parsed.doc->is_object())
            if (const auto objects = parsed.doc->find("objects");
                objects != parsed.doc->end() && objects->is_array())
                count = objects->size();
        op.builtDue = std::max(op.readDue, op.startFrame + FramesFor(count, objectsPerFrame));
    }
    ok = parsed.doc.has_value();
    if (!ok) {
        content::FileProblems(op.file).Add(parsed.problem);
        return;
    }
    op.doc = std::make_unique<content::Json>(std::move(*parsed.doc));
    op.planner = std::make_unique<content::ScenePlanner>(*op.doc, content::PlanOptions{.file = op.file});
    op.step = Step::Plan;
}

// A large document takes as long to free as to read: a worker thread frees it where one can start.
void DisposeAway(std::unique_ptr<content::Json> doc) {
    try {
        std::thread([owned = std::move(doc)]() mutable { owned.reset(); }).detach();
    } catch (const std::system_error&) {
        // No thread: it goes here, with the lambda that held it.
    }
}

// Budgeted load: checks until the deadline; once the plan is whole, the scene appears.
bool PlanSlice(SceneOperation& op, Clock::time_point deadline) {
    if (!op.planner->Advance(deadline)) {
        op.progress = kPlanned * op.planner->progress();
        return true;
    }
    std::optional<content::ScenePlan> plan = op.planner->Take();
    op.planner.reset();
    DisposeAway(std::move(op.doc));
    if (!plan) return false;
    op.scene = Runtime::Current().CreateScene(std::filesystem::path(op.file).stem().string(), op.buildIndex);
    op.sceneOrder = op.scene->order();
    op.build.emplace(std::move(*plan), op.scene);
    op.progress = kPlanned;
    op.step = Step::Build;
    return true;
}

// At a fixed pace a scene that goes within a frame goes at once, as without a budget.
void Unload(Scene& scene, const Manager& m) {
    const uint64_t frames = FramesFor(scene.objects().size(), kPacedObjectsPerFrame);
    if (m.budgetMs > 0 && m.fixedPace)
        Runtime::Current().UnloadScene(&scene, frames == 1 ? 0 : m.budgetMs, frames);
    else
        Runtime::Current().UnloadScene(&scene, m.budgetMs);
}

// With a budget the scene wakes over frames, suspended until every object is awake, what waking left
// (Runtime::Settle) is done and, while the budget lasts, started, in the order they were enabled: the frame
// it runs in starts only what is left (at step 2, as without a budget). At a fixed pace the frame it is due
// in wakes what is left and leaves every Start to step 2, so that a scene that wakes within a frame starts as
// without a budget.
void Wake(SceneOperation& op, bool timed, Clock::time_point deadline, bool due) {
    if (!timed) {
        op.build->Release();
    } else {
        op.scene->SetSuspended(true);
        op.step = Step::Wake;
        const size_t before = op.build->released();
        if (!op.build->Release(due ? Clock::time_point::max() : deadline)) return;
        // A frame that woke the last objects starts only while the budget lasts; one that did not
        // starts one at least.
        const bool woke = op.build->released() != before;
        Runtime& rt = Runtime::Current();
        if (!due && ((woke && Clock::now() >= deadline) || !rt.Settle(deadline) ||
                     !rt.StartHeld(*op.scene, deadline)))
            return;
        op.scene->SetSuspended(false);
    }
    op.scene->SetLoaded(true);
    if (op.mode == LoadSceneMode::Single) Runtime::Current().SetActiveScene(op.scene);
    op.Finish(true);
}

// At a fixed pace what the game sees (progress, the frame of each step) follows the frame count,
// not the work done so far.
float PacedProgress(const SceneOperation& op, uint64_t frame) {
    if (op.builtDue == 0 || frame < op.readDue) return 0.0f;
    return kBuilt * static_cast<float>(frame - op.startFrame) /
           static_cast<float>(op.builtDue - op.startFrame + 1);
}

void Manager::EndOfFrame() {
    Runtime& rt = Runtime::Current();
    const uint64_t frame = rt.frameCount();
    size_t budget = objectsPerFrame;
    const bool timed = budgetMs > 0;
    const bool paced = timed && fixedPace;
    if (paced) budget = SIZE_MAX;  // the due frames bound the work instead
    const Clock::time_point deadline =
        timed ? Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                   std::chrono::duration<double, std::milli>(budgetMs))
              : Clock::time_point::max();
    bool earlierLoading = false;
    // With a budget, some work is done every frame, and more only while the budget lasts; at a
    // fixed pace, a step that is due is finished whatever it costs.
    bool progressed = false;
    auto isDue = [&](uint64_t due) { return paced && due != 0 && frame >= due; };
    auto refuse = [&](SceneOperation& op, uint64_t due) {
        if (!paced || frame >= due) {
            op.Finish(false);
        } else {
            op.step = Step::Refused;
            op.refusedDue = due;
            op.build.reset();
            op.planner.reset();
        }
    };

    auto startWake = [&](SceneOperation& op) {
        if (paced) op.wakeDue = frame + FramesFor(op.build->total(), kPacedObjectsPerFrame) - 1;
        progressed = true;
        Wake(op, timed, deadline, isDue(op.wakeDue));
    };
    // Waking a scene runs game code, which may ask for more: those start at the next end of frame.
    const size_t count = ops.size();
    for (size_t i = 0; i < count; ++i) {
        const std::shared_ptr<SceneOperation> keep = ops[i];
        SceneOperation& op = *keep;
        if (op.step == Step::Done) continue;
        if (op.step == Step::Unload) {
            if (!content::SceneExists(op.scene, op.sceneOrder)) {
                op.Finish(true);
                Mesh::ReleaseUnused();  // the models only that scene drew
            }
            continue;
        }
        if (op.step == Step::Refused) {
            if (frame >= op.refusedDue) op.Finish(false);
            earlierLoading = earlierLoading || op.step != Step::Done;
            continue;
        }
        auto mayWork = [&] { return !progressed || Clock::now() < deadline; };
        if (op.step == Step::Read) {
            bool ok = true;
            if (!timed)
                ok = ReadAndPlan(op);
            else if (!op.reading.valid())
                ok = StartReading(op, paced);
            else
                TakeReadFile(op, ok, paced, objectsPerFrame);
            if (!ok) refuse(op, op.readDue);
            if (!timed || op.step != Step::Plan) {
                earlierLoading = earlierLoading || op.step != Step::Done;
                continue;
            }
        }
        if (op.step == Step::Plan) {
            if (isDue(op.builtDue) || mayWork()) {
                progressed = true;
                if (!PlanSlice(op, isDue(op.builtDue) ? Clock::time_point::max() : deadline))
                    refuse(op, op.builtDue);
            }
            if (paced && op.step != Step::Done) op.progress = PacedProgress(op, frame);
            if (op.step != Step::Build || !(isDue(op.builtDue) || mayWork())) {
                earlierLoading = earlierLoading || op.step != Step::Done;
                continue;
            }
        }
        if (!content::SceneExists(op.scene, op.sceneOrder)) {
            Log::Warning("LoadSceneAsync: '{}' was unloaded before it finished loading", op.file);
            op.Finish(false);
            continue;
        }
        if (op.step == Step::Build && (!timed || mayWork() || isDue(op.builtDue))) {
            progressed = true;
            budget -= op.build->Step(budget, isDue(op.builtDue) ? Clock::time_point::max() : deadline);
            if (op.build->done() && (!paced || frame >= op.builtDue)) {
                op.progress = kBuilt;  // exactly, for those who wait for it
                op.step = Step::Ready;
            } else if (paced) {
                op.progress = PacedProgress(op, frame);
            } else if (timed) {
                op.progress = kPlanned + (kBuilt - kPlanned) * static_cast<float>(op.build->built()) /
                                             static_cast<float>(op.build->total());
            } else {
                op.progress = kBuilt * static_cast<float>(op.build->built() + 1) /
                              static_cast<float>(op.build->total() + 1);
            }
        }
        if (op.step == Step::Ready && op.allowActivation && !earlierLoading) {
            if (op.mode == LoadSceneMode::Additive) {
                startWake(op);
            } else {
                for (const auto& s : rt.scenes())
                    if (!s->inert() && s.get() != op.scene && !Loading(s.get()))
                        op.leaving.emplace_back(s.get(), s->order());
                for (auto [scene, order] : op.leaving) Unload(*scene, *this);
                op.step = Step::Switch;
                if (op.leaving.empty()) startWake(op);
            }
        } else if (op.step == Step::Switch) {
            if (std::none_of(op.leaving.begin(), op.leaving.end(),
                             [](const auto& s) { return content::SceneExists(s.first, s.second); })) {
                Mesh::ReleaseUnused();
                startWake(op);
            }
        } else if (op.step == Step::Wake && (isDue(op.wakeDue) || mayWork())) {
            progressed = true;
            Wake(op, timed, deadline, isDue(op.wakeDue));
        }
        earlierLoading = earlierLoading || op.step != Step::Done;
    }
    std::erase_if(ops, [](const auto& op) { return op->step == Step::Done; });
}

std::shared_ptr<SceneOperation> Failed() {
    auto op = std::make_shared<SceneOperation>();
    op->Finish(false);
    return op;
}

const std::string* BuildFile(int buildIndex, const char* caller) {
    const std::vector<std::string>& scenes = content::BuildScenes();
    if (buildIndex < 0 || static_cast<size_t>(buildIndex) >= scenes.size()) {
        Log::Error("{}: no scene with load index {} (the build has {})", caller, buildIndex, scenes.size());
        return nullptr;
    }
    return &scenes[static_cast<size_t>(buildIndex)];
}

}  // namespace

int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(content::BuildScenes().size());
}

Scene* SceneManager::GetActiveScene() {
    return Runtime::Current().activeScene();
}

bool SceneManager::SetActiveScene(Scene* scene) {
    if (!content::SceneExists(scene)) {
        Log::Error("SetActiveScene: no such scene (null or unloaded)");
        return false;
    }
    if (scene->inert() || BeingLoaded(scene)) {
        Log::Error("SetActiveScene: '{}' is {}", scene->name(),
                   scene->inert() ? "a template store" : "still loading");
        return false;
    }
    Runtime::Current().SetActiveScene(scene);
    return true;
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) {
    return Runtime::Current().GetSceneByBuildIndex(buildIndex);
}

Scene* SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    const std::string* file = BuildFile(buildIndex, "LoadScene");
    if (!file) return nullptr;
    Scene* scene = Content::LoadScene(*file, buildIndex);
    if (!scene || mode == LoadSceneMode::Additive) return scene;
    Runtime& rt = Runtime::Current();
    for (const auto& s : rt.scenes())
        if (!s->inert() && s.get() != scene && !BeingLoaded(s.get())) rt.UnloadScene(s.get());
    rt.SetActiveScene(scene);
    return scene;
}

AsyncOperation SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    const std::string* file = BuildFile(buildIndex, "LoadSceneAsync");
    if (!file) return AsyncOperation(Failed());
    auto op = std::make_shared<SceneOperation>();
    op->buildIndex = buildIndex;
    op->file = *file;
    op->mode = mode;
    GetManager().ops.push_back(op);
    return AsyncOperation(op);
}

AsyncOperation SceneManager::UnloadSceneAsync(int buildIndex) {
    Scene* scene = Runtime::Current().GetSceneByBuildIndex(buildIndex);
    if (!scene) {
        Log::Error("UnloadSceneAsync: no scene with load index {} is loaded", buildIndex);
        return AsyncOperation(Failed());
    }
    return UnloadSceneAsync(scene);
}

AsyncOperation SceneManager::UnloadSceneAsync(Scene* scene) {
    if (!content::SceneExists(scene)) {
        Log::Error("UnloadSceneAsync: no such scene (null or unloaded)");
        return AsyncOperation(Failed());
    }
    if (scene->inert()) {
        Log::Error("UnloadSceneAsync: '{}' is a template store", scene->name());
        return AsyncOperation(Failed());
    }
    Unload(*scene, GetManager());
    auto op = std::make_shared<SceneOperation>();
    op->step = Step::Unload;
    op->buildIndex = scene->buildIndex();
    op->scene = scene;
    op->sceneOrder = scene->order();
    GetManager().ops.push_back(op);
    return AsyncOperation(op);
}

void SceneManager::SetObjectsPerFrame(int count) {
    GetManager().objectsPerFrame = static_cast<size_t>(std::max(1, count));
}

int SceneManager::objectsPerFrame() {
    return static_cast<int>(GetManager().objectsPerFrame);
}

void SceneManager::SetFrameBudget(double milliseconds) {
    GetManager().budgetMs = std::max(0.0, milliseconds);
}

double SceneManager::frameBudget() {
    return GetManager().budgetMs;
}

void SceneManager::SetFixedPace(bool fixed) {
    GetManager().fixedPace = fixed;
}

bool SceneManager::fixedPace() {
    return GetManager().fixedPace;
}

}  // namespace engine
