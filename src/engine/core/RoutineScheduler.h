#pragma once
// Runs started sequences in the order they were started. Entries are pooled, so steady
// running allocates nothing; freed entries are reused only after the list is compacted.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

enum class RoutineWait : uint8_t { None, Frame, Seconds, Until, Routine };

struct RoutineEntry {
    Routine root;
    Behaviour* owner = nullptr;
    uint32_t index = 0;
    uint32_t generation = 1;
    std::coroutine_handle<> leaf;  // the innermost sequence, suspended on a wait
    RoutineWait wait = RoutineWait::None;
    uint64_t waitFrame = 0;
    double wakeTime = 0;
    const std::function<bool()>* predicate = nullptr;  // lives in the waiting frame
    RoutineHandle awaited;
    bool running = false;
    bool stopped = false;
    bool finished = false;
    bool resumeParent = false;  // a child ended after a wait: its parent goes on in this step
    bool live = false;
    uint32_t prevOwned = 0, nextOwned = 0;  // the owner's sequences, in start order
};

class RoutineScheduler {
  public:
    RoutineScheduler();
    ~RoutineScheduler();

    RoutineHandle Start(Behaviour* owner, Routine routine);
    void Stop(RoutineHandle h);
    void StopAllOwnedBy(Behaviour* owner);
    bool IsRunning(RoutineHandle h) const;

    // Step 5 of the frame: resumes every due sequence once.
    void RunDue(uint64_t frame, double time);
    size_t RunningCount() const;

    // The scheduler of the current runtime (set by Runtime).
    static RoutineScheduler& Current();

    uint64_t frame() const { return frame_; }
    double time() const { return time_; }

  private:
    friend class Runtime;
    RoutineEntry* Find(RoutineHandle h) const;
    void Resume(RoutineEntry& e);
    void Release(RoutineEntry& e);
    void Unlink(RoutineEntry& e);
    void Compact();

    std::vector<std::unique_ptr<RoutineEntry>> pool_;  // index 0 unused
    std::vector<uint32_t> free_;
    std::vector<uint32_t> order_;  // live entries by start order
    std::vector<uint32_t> releasedSinceCompact_;
    uint64_t frame_ = 0;
    double time_ = 0;
    size_t running_ = 0;
};

}  // namespace engine
