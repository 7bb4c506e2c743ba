#pragma once
// The handle of a background scene load or unload (SceneManager). Cheap to copy; every copy
// sees the same operation. Poll it once a frame.
#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/ContentFiles.h"
#include "engine/content/SceneBuild.h"

namespace engine {

class Scene;
enum class LoadSceneMode { Single, Additive };

namespace content {

struct SceneOperation {
    enum class Step {
        Read,     // load: the file is read and checked at the next end of frame
        Plan,     // load by time budget: the document is checked a slice a frame
        Build,    // load: objects are being built, held
        Ready,    // load: built; waits for allowSceneActivation and for earlier loads
        Switch,   // single load: the other scenes are going; wakes once they are gone
        Wake,     // load by time budget: the scene wakes a slice a frame, suspended till whole
        Refused,  // load at a fixed pace: the file was refused; the load ends at its due frame
        Unload,   // unload: waits until the scene is gone
        Done,
    };
    Step step = Step::Read;
    int buildIndex = -1;
    std::string file;
    LoadSceneMode mode = LoadSceneMode::Additive;
    bool allowActivation = true;
    bool failed = false;
    float progress = 0.0f;
    Scene* scene = nullptr;  // with sceneOrder: the scene it loads or unloads, while it exists
    uint64_t sceneOrder = 0;
    std::future<ParsedFile> reading;  // load by time budget: the file, read on a worker thread
    std::unique_ptr<Json> doc;
    std::unique_ptr<ScenePlanner> planner;
    std::optional<SceneBuild> build;
    std::vector<std::pair<Scene*, uint64_t>> leaving;  // single load: the scenes it replaces
    // At a fixed pace: the frame reading started, the frame by which the file is read, the frame
    // it is built in (0 until the file is read), the frame it is awake in, the refused load's end.
    uint64_t startFrame = 0, readDue = 0, builtDue = 0, wakeDue = 0, refusedDue = 0;

    void Finish(bool ok) {
        step = Step::Done;
        failed = !ok;
        progress = 1.0f;
        build.reset();
        planner.reset();
        doc.reset();
    }
};

}  // namespace content

class AsyncOperation {
  public:
    // A handle to nothing reads as done.
    AsyncOperation() = default;
    explicit AsyncOperation(std::shared_ptr<content::SceneOperation> op) : op_(std::move(op)) {}

    // 0 to 0.9 while reading and building, 0.9 while activation waits, 1 once done.
    float progress() const { return op_ ? op_->progress : 1.0f; }
    bool isDone() const { return !op_ || op_->step == content::SceneOperation::Step::Done; }
    // False holds a built scene at progress 0.9, asleep, until set back to true.
    bool allowSceneActivation() const { return op_ && op_->allowActivation; }
    void SetAllowSceneActivation(bool allow) {
        if (op_) op_->allowActivation = allow;
    }
    // Done but refused (bad file, no such scene) or stopped (its scene was unloaded while loading).
    bool failed() const { return !op_ || op_->failed; }
    // The loaded scene once done; null for unloads and failures, or once the scene is gone.
    Scene* scene() const;

  private:
    std::shared_ptr<content::SceneOperation> op_;
};

}  // namespace engine
