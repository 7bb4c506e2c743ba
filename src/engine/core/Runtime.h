#pragma once
// The running game: scenes, the frame loop, destruction, timed sequences and time.
// One Runtime exists at a time; tests make a fresh one per case.
//
// A frame (Step):
//   1. advance time; frame-start hooks (input snapshot)
//   2. Start of behaviours enabled since the last frame
//   3. fixed-step hooks at 50 Hz, as many as fit in the elapsed time (physics)
//   4. Update, in scene load order then creation order
//   5. due timed sequences, in start order
//   6. LateUpdate
//   7. removal of destroyed objects and unloaded scenes (OnDisable, OnDestroy)
//   8. end-of-frame hooks (render)
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

class Scene;
class GameObject;
class Behaviour;
class Component;

class Runtime {
  public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool Exists();

    void Step(double deltaTime);

    Scene* CreateScene(std::string name, int buildIndex = -1, bool inert = false);
    // The scene and its objects go at the end of this frame. With a budget (ms), they go over
    // several frames instead, each end of frame working until the budget is spent (one root or
    // object at least): from the end of this one the scene is suspended (nothing of it runs
    // again), its roots go to sleep (OnDisable) one by one, then its objects are removed, the last
    // made first; the scene goes once it is empty. Either way it is not found from now on.
    // `frames` above 0 bounds a budgeted unload: what is left goes at the end of that many frames
    // after removal starts, whatever the budget, so the frame it is gone does not hang on the
    // machine's speed.
    void UnloadScene(Scene* scene, double budgetMs = 0, uint64_t frames = 0);
    Scene* activeScene() const { return activeScene_; }
    void SetActiveScene(Scene* scene) { activeScene_ = scene; }
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
    Scene* GetSceneByBuildIndex(int index) const;
    // Runs the Start of the suspended scene's behaviours that wait for it, in the order they were
    // enabled, until `deadline` has passed (after one at least); true once none waits. Those left
    // when the scene runs again start in step 2.
    bool StartHeld(Scene& scene, std::chrono::steady_clock::time_point deadline);

    void Destroy(GameObject* object, double delay = 0);
    void Destroy(Component* component);

    RoutineScheduler& routines() { return routines_; }

    // Platform modules hook into the frame (input, physics, render).
    using Hook = std::function<void()>;
    using FixedHook = std::function<void(float)>;
    void AddFrameStartHook(Hook h) { frameStartHooks_.push_back(std::move(h)); }
    void AddFixedStepHook(FixedHook h) { fixedHooks_.push_back(std::move(h)); }
    void AddEndOfFrameHook(Hook h) { endOfFrameHooks_.push_back(std::move(h)); }
    // Work that waking objects leave for later (the physics world placing new colliders). A
    // budgeted load runs it while a suspended scene wakes, so the frame the scene runs in does not
    // pay for it all: each hook works until `deadline` (one item at least) and says whether it is
    // done; Settle is true once every hook is.
    using SettleHook = std::function<bool(std::chrono::steady_clock::time_point)>;
    void AddSettleHook(SettleHook h) { settleHooks_.push_back(std::move(h)); }
    bool Settle(std::chrono::steady_clock::time_point deadline);

    // Time as of this frame.
    double time() const { return time_; }
    float deltaTime() const { return deltaTime_; }
    uint64_t frameCount() const { return frameCount_; }
    double realtimeSinceStartup() const;
    int targetFrameRate = 60;
    static constexpr float fixedDeltaTime = 0.02f;

  private:
    friend class GameObject;
    friend class Behaviour;
    void RegisterBehaviour(Behaviour& b);
    void QueueStart(Behaviour& b);
    void RunStarts();
    void StartOne(Behaviour& b);
    void RunUpdates(bool late);
    void RunUpdateList(Scene& scene, bool late);
    void RemoveDestroyed();
    void RemoveSlice(Scene& scene);
    void DestroyNow(GameObject& o);
    void DestroyNow(Component& c);
    void ForgetBehaviour(Behaviour& b, Scene* listedIn);
    uint64_t NextSerial() { return ++serial_; }

    RoutineScheduler routines_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* activeScene_ = nullptr;
    std::vector<Ref<Behaviour>> pendingStart_, startScratch_;
    std::vector<Ref<Object>> destroyQueue_;
    struct Delayed {
        Ref<GameObject> object;
        double time;
    };
    std::vector<Delayed> delayed_;
    std::vector<Hook> frameStartHooks_, endOfFrameHooks_;
    std::vector<FixedHook> fixedHooks_;
    std::vector<SettleHook> settleHooks_;
    double time_ = 0;
    float deltaTime_ = 0;
    double fixedAccumulator_ = 0;
    uint64_t frameCount_ = 0;
    uint64_t removalFrame_ = 0;  // the last frame whose removal step has run
    uint64_t serial_ = 0;
    uint64_t sceneOrder_ = 0;
    std::chrono::steady_clock::time_point startReal_;
};

// Shorthands for the current runtime.
void Destroy(GameObject* object, double delay = 0);
void Destroy(Component* component);

}  // namespace engine
