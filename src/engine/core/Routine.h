#pragma once
// Timed sequences on C++20 coroutines. A function returning Routine is a sequence; it
// does nothing until a behaviour starts it (StartRoutine) or another sequence awaits it.
//
//   co_await NextFrame();        resumes in the routine step of the next frame
//   co_await WaitSeconds(t);     first frame whose game time >= now + t (t <= 0: next frame)
//   co_await WaitUntil(pred);    first later frame where pred() is true
//   co_await SomeRoutine();      runs the child now; the parent goes on the moment it ends
//   co_await handle;             waits for a running sequence; a stopped one counts as ended
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/core/RoutineHandle.h"

namespace engine {

struct RoutineEntry;
class Behaviour;

class Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(h_); }

    // Awaiting a Routine runs it as a child of the awaiting sequence. No symmetric transfer: that
    // needs guaranteed tail calls, which older WebAssembly engines lack; the scheduler resumes
    // the parent of a child that ends after a wait instead.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    bool await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

  private:
    friend class RoutineScheduler;
    explicit Routine(Handle h) : h_(h) {}
    Handle h_;
};

struct Routine::promise_type {
    RoutineEntry* entry = nullptr;         // the schedule entry of the outermost sequence
    std::coroutine_handle<> continuation;  // the parent awaiting this child, if any
    bool runningInParent = false;          // started by the parent's co_await, not yet suspended

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        void await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    // Frames come from the block pool, so a child sequence made every frame costs no heap and the
    // frames of sequences started together lie together.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitSeconds {
    explicit WaitSeconds(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

struct WaitForRoutine {
    RoutineHandle target;
    bool await_ready() const;
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
inline WaitForRoutine operator co_await(RoutineHandle h) {
    return {h};
}

}  // namespace engine
