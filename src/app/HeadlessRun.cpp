#include "app/HeadlessRun.h"

#include "app/Autoplay.h"
#include "app/GameStart.h"
#include "app/RunReport.h"
#include "engine/base/Log.h"
#include "engine/content/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "game/flow/GameControl.h"
#include "game/flow/LevelManager.h"
#include "game/flow/SaveManager.h"

namespace app {

namespace {
// Loading work a frame may take, as in the window; at a fixed pace, so that a run repeats exactly
// from its seed and input on any machine.
constexpr double kLoadBudgetMs = 4.0;

// A --levels run ends once the last level it was to win has been left for the next one: the
// next scene is loaded, so the game has saved the progress. Without a level manager nothing
// loads after a victory, and the run ends with it.
class LevelsGoal {
  public:
    explicit LevelsGoal(int levels) : levels_(levels) {}
    bool Reached(const RunReport& report) {
        if (levels_ <= 0 || report.victories() < levels_) return false;
        if (!game::GameControl::levelManager) return true;
        const bool loaded = game::LevelManager::SceneLoaded();
        left_ = left_ || !loaded;
        return left_ && loaded;
    }

  private:
    int levels_;
    bool left_ = false;
};
}  // namespace

int RunHeadless(const HeadlessOptions& options) {
    // Written so that NaN fails too.
    if (!(options.dt >= kMinStep && options.dt <= kMaxStep) || options.frames < 0) {
        engine::Log::Error("run: --dt must be from {0} to {1} s and --frames at least 0", kMinStep, kMaxStep);
        return 1;
    }
    engine::Runtime runtime;
    engine::SceneManager::SetFrameBudget(kLoadBudgetMs);
    engine::SceneManager::SetFixedPace(true);
    if (!StartGame(runtime, {options.seed, options.inputFile, options.contentDir})) return 1;
    engine::Log::Info("headless run: {0} frames at {1} s, seed {2}", options.frames, options.dt,
                      options.seed);
    RunReport report;
    Autoplay player(options.declineOffers);
    LevelsGoal goal(options.levels);
    long frames = 0;
    bool reached = false;
    for (; frames < options.frames && !engine::Input::quitRequested(); ++frames) {
        if (options.autoplay) player.BeforeFrame();
        const double before = ThreadCpuMs();
        runtime.Step(options.dt);
        report.Observe(ThreadCpuMs() - before);
        if (goal.Reached(report)) {
            reached = true;
            ++frames;
            break;
        }
    }
    engine::Log::Info("headless run done at {0:.3f} s game time", runtime.time());
    report.Finish();
    for (const LevelRecord& r : report.levels())
        engine::Log::Info("level {0}: {1}, {2}/{3} sections, {4} zaps, {5} on humans, {6} misses, {7:.2f} s",
                          r.scene, r.outcome, r.sections, r.sectionCount, r.zaps, r.humansZapped, r.misses,
                          r.time);
    const FrameStats& f = report.frames();
    engine::Log::Info(
        "frame CPU time: mean {0:.3f} ms, 99th percentile {1:.3f} ms, max {2:.3f} ms at frame {3}",
        f.meanMs(), f.p99Ms(), f.maxMs(), f.maxFrame());
    if (!options.reportFile.empty() && !report.WriteTo(options.reportFile, options.seed, options.dt, frames))
        return 1;
    int rc = 0;
    if (options.levels > 0 && !reached) {
        engine::Log::Error("run: ended after {0} frames with {1} of {2} levels won", frames,
                           report.victories(), options.levels);
        rc = 1;
    }
    if (const int failed = game::SaveManager::FailedSaves(); failed > 0) {
        engine::Log::Error("run: {0} saves failed; the progress of this run is not on disk", failed);
        rc = 1;
    }
    return rc;
}

}  // namespace app
