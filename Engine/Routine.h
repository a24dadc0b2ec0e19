// Timed routines: C++20 coroutines that wait in game time or for the next frame, owned by a component.
#pragma once

#include <cstdint>
#include <exception>
#include <utility>
#include <vector>

#include "Engine/Coroutine.h"

namespace Engine {

class Component;
class RoutineRunner;
class RoutineHandle;

/// The return type of a timed routine: `Engine::Routine Blink() { co_await Wait(0.2f); ... }`.
///
/// A Routine does nothing until it is started with Component::startRoutine (or awaited by another
/// routine); starting runs it at once, in the same call, up to its first wait. A routine belongs to the
/// component that started it and is stopped (destroyed without resuming) when that component's node
/// becomes inactive or is destroyed, or by stopRoutine / stopAllRoutines. Stopped while it runs, it goes on to
/// its next co_await and no further (even when what it awaits is already over).
///
/// Inside a routine:
///   co_await Wait(seconds);   // resume once that much game time has passed, never in the same frame;
///                             // Wait(0) resumes on the next frame
///   co_await NextFrame();     // resume on the next frame
///   co_await Other();         // run another routine (same owner) to its end, then continue
///   co_await handle;          // wait until an already started routine has ended (or was stopped)
class Routine {
public:
    struct promise_type {
        RoutineRunner* runner = nullptr;
        std::uint32_t slot = 0;

        Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    /// Destroys a routine that was never started.
    ~Routine();

    /// Engine: takes the coroutine out of this object (it is then owned by the runner).
    Handle release() { return std::exchange(_handle, nullptr); }

    struct ChildAwaiter;
    /// Runs this routine as a child of the awaiting routine, which continues when the child has ended.
    ChildAwaiter operator co_await() &&;

private:
    explicit Routine(Handle h) : _handle(h) {}
    Handle _handle;
};

/// Awaitable: resume after `seconds` of game time, at the earliest on the next frame.
struct Wait {
    explicit Wait(float s) : seconds(s) {}
    float seconds;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Awaitable: resume on the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Handle of a started routine; empty by default. Copies refer to the same routine.
class RoutineHandle {
public:
    RoutineHandle() = default;

    /// Whether this handle refers to a routine at all (it may have ended since).
    explicit operator bool() const { return _runner != nullptr; }
    /// Whether the routine is still running (neither ended nor stopped).
    bool isRunning() const;
    /// Stops the routine if it still runs; the handle is kept (and then reads not running).
    void stop() const;
    bool operator==(const RoutineHandle&) const = default;

    struct Awaiter;
    /// Waits (inside another routine) until this routine has ended.
    Awaiter operator co_await() const;

private:
    friend class RoutineRunner;
    RoutineHandle(RoutineRunner* runner, std::uint32_t slot, std::uint32_t generation)
        : _runner(runner), _slot(slot), _generation(generation) {}
    RoutineRunner* _runner = nullptr;
    std::uint32_t _slot = 0;
    std::uint32_t _generation = 0;
};

struct Routine::ChildAwaiter {
    Routine child;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle parent);
    void await_resume() const noexcept {}
};

struct RoutineHandle::Awaiter {
    RoutineHandle target;
    // Always asks await_suspend, which knows whether the waiting routine itself was stopped meanwhile.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle waiting) const;
    void await_resume() const noexcept {}
};

/// The scheduler of all routines of one application (engine internal; components use startRoutine).
class RoutineRunner {
public:
    explicit RoutineRunner(const struct Time& time);
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    /// Starts `routine` for `owner` and runs it up to its first wait.
    RoutineHandle start(Component* owner, Routine routine);
    /// Stops one routine (at once, or as soon as it suspends if it is running right now).
    void stop(const RoutineHandle& handle);
    /// Stops every routine of `owner`.
    void stopAll(const Component* owner);
    /// Whether the routine of `handle` still runs.
    bool isRunning(const RoutineHandle& handle) const;
    /// Resumes every routine whose wait has ended (the routine phase of the frame), in start order.
    void resumeDue();
    /// Seconds of game time from now until the first routine's wait ends (0: one resumes in the next
    /// frame; kNeverDue: none waits on time). A routine awaiting another is due when that one ends.
    double secondsUntilDue() const;
    /// Number of routines alive (started and not yet ended or stopped).
    int count() const;
    /// Number of routines of `owner` alive.
    int countOf(const Component* owner) const;

private:
    friend struct Wait;
    friend struct NextFrame;
    friend struct Routine::ChildAwaiter;
    friend struct RoutineHandle::Awaiter;

    enum class WaitKind { NONE, TIME, ROUTINE };
    struct Record {
        Routine::Handle handle;
        const Component* owner = nullptr;
        std::uint32_t generation = 1;
        bool alive = false;
        bool running = false;        // inside resume() right now
        bool stopRequested = false;  // stop as soon as it suspends
        WaitKind wait = WaitKind::NONE;
        double resumeAt = 0.0;
        std::int64_t waitFrame = 0;
        std::int64_t waitingOn = -1;  // slot awaited (WaitKind::ROUTINE)
        std::uint32_t waitingGeneration = 0;
        std::int64_t parent = -1;  // slot of the routine that awaits this one as its child
        std::uint32_t parentGeneration = 0;
        bool woken = false;  // the awaited routine ended; resume in this or the next routine phase
    };

    std::uint32_t allocate(const Component* owner, Routine::Handle h);
    void resumeSlot(std::uint32_t slot);
    void finish(std::uint32_t slot);
    void destroySlot(std::uint32_t slot);
    void wakeWaitersOf(std::uint32_t slot, std::uint32_t generation);
    void waitTime(Routine::Handle h, float seconds);
    bool isDue(const Record& r) const;

    const struct Time& _time;
    std::vector<Record> _records;
    std::vector<std::uint32_t> _free;
    struct Entry {
        std::uint32_t slot;
        std::uint32_t generation;
    };
    std::vector<Entry> _order;  // started routines in start order (ended ones removed after each phase)
    bool _inPhase = false;
    bool _wokenDuringPhase = false;
};

}  // namespace Engine
