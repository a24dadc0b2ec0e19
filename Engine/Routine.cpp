// The routine scheduler: starting, waiting in game time, awaiting other routines and stopping.
#include "Engine/Routine.h"

#include <algorithm>

#include "Engine/Log.h"
#include "Engine/Time.h"

namespace Engine {
namespace {

// Sums of float frame times drift; a wait counts as over when it is within this of its end.
constexpr double kWaitTolerance = 1e-6;

}  // namespace

void Routine::promise_type::unhandled_exception() noexcept {
    // Exceptions are caught at the boundaries of the program; one escaping a routine is a bug.
    Log::error("A routine ended with an exception; the program stops.");
    std::terminate();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) _handle.destroy();
        _handle = std::exchange(other._handle, nullptr);
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) _handle.destroy();
}

Routine::ChildAwaiter Routine::operator co_await() && { return ChildAwaiter{std::move(*this)}; }

bool RoutineHandle::isRunning() const { return _runner && _runner->isRunning(*this); }

void RoutineHandle::stop() const {
    if (_runner) _runner->stop(*this);
}

RoutineHandle::Awaiter RoutineHandle::operator co_await() const { return Awaiter{*this}; }

void Wait::await_suspend(Routine::Handle h) const { h.promise().runner->waitTime(h, seconds); }

void NextFrame::await_suspend(Routine::Handle h) const { h.promise().runner->waitTime(h, 0.0f); }

bool Routine::ChildAwaiter::await_suspend(Routine::Handle parent) {
    RoutineRunner& runner = *parent.promise().runner;
    const std::uint32_t parentSlot = parent.promise().slot;
    // Stopped already (it deactivated its own node, say): the child never runs and goes with the parent.
    if (runner._records[parentSlot].stopRequested) return true;
    Routine::Handle h = child.release();
    if (!h) return false;
    const std::uint32_t slot = runner.allocate(runner._records[parentSlot].owner, h);
    const std::uint32_t generation = runner._records[slot].generation;
    runner._records[slot].parent = parentSlot;
    runner._records[slot].parentGeneration = runner._records[parentSlot].generation;
    {
        RoutineRunner::Record& p = runner._records[parentSlot];
        p.wait = RoutineRunner::WaitKind::ROUTINE;
        p.waitingOn = slot;
        p.waitingGeneration = generation;
    }
    runner.resumeSlot(slot);
    RoutineRunner::Record& p = runner._records[parentSlot];
    const RoutineRunner::Record& c = runner._records[slot];
    if (c.generation != generation || !c.alive) {
        // The child ended without waiting: the parent goes straight on, unless the child stopped it (by
        // deactivating or destroying their node); then it suspends here and is destroyed, never resumed.
        p.wait = RoutineRunner::WaitKind::NONE;
        p.woken = false;
        return p.stopRequested;
    }
    return true;
}

bool RoutineHandle::Awaiter::await_suspend(Routine::Handle waiting) const {
    RoutineRunner& runner = *waiting.promise().runner;
    RoutineRunner::Record& r = runner._records[waiting.promise().slot];
    // A routine stopped while it runs goes no further than its next co_await, even one that is ready.
    if (r.stopRequested) return true;
    if (!target.isRunning()) return false;
    r.wait = RoutineRunner::WaitKind::ROUTINE;
    r.waitingOn = target._slot;
    r.waitingGeneration = target._generation;
    r.woken = false;
    return true;
}

RoutineRunner::RoutineRunner(const Time& time) : _time(time) {}

RoutineRunner::~RoutineRunner() {
    for (Record& r : _records)
        if (r.alive && r.handle) r.handle.destroy();
}

std::uint32_t RoutineRunner::allocate(const Component* owner, Routine::Handle h) {
    std::uint32_t slot;
    if (!_free.empty()) {
        slot = _free.back();
        _free.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(_records.size());
        _records.push_back({});
    }
    Record& r = _records[slot];
    const std::uint32_t generation = r.generation;
    r = Record{};
    r.generation = generation;
    r.handle = h;
    r.owner = owner;
    r.alive = true;
    h.promise().runner = this;
    h.promise().slot = slot;
    _order.push_back({slot, generation});
    return slot;
}

RoutineHandle RoutineRunner::start(Component* owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    const std::uint32_t slot = allocate(owner, h);
    const std::uint32_t generation = _records[slot].generation;
    resumeSlot(slot);
    return RoutineHandle(this, slot, generation);
}

void RoutineRunner::resumeSlot(std::uint32_t slot) {
    // Records may move while the routine runs (it may start others), so look them up by index afterwards.
    _records[slot].running = true;
    _records[slot].wait = WaitKind::NONE;
    _records[slot].woken = false;
    Routine::Handle h = _records[slot].handle;
    h.resume();
    Record& r = _records[slot];
    r.running = false;
    if (h.done()) finish(slot);
    else if (r.stopRequested) finish(slot);
}

void RoutineRunner::finish(std::uint32_t slot) {
    const std::uint32_t generation = _records[slot].generation;
    destroySlot(slot);
    wakeWaitersOf(slot, generation);
}

void RoutineRunner::destroySlot(std::uint32_t slot) {
    Record& r = _records[slot];
    if (!r.alive) return;
    const std::uint32_t generation = r.generation;
    r.alive = false;
    Routine::Handle h = std::exchange(r.handle, nullptr);
    if (++r.generation == 0) r.generation = 1;
    _free.push_back(slot);
    if (h) h.destroy();
    // A child run by `co_await Child()` is part of its parent and goes with it.
    for (std::size_t i = 0; i < _records.size(); ++i) {
        Record& c = _records[i];
        if (c.alive && c.parent == static_cast<std::int64_t>(slot) && c.parentGeneration == generation)
            stop(RoutineHandle(this, static_cast<std::uint32_t>(i), c.generation));
    }
}

void RoutineRunner::wakeWaitersOf(std::uint32_t slot, std::uint32_t generation) {
    for (Record& r : _records)
        if (r.alive && r.wait == WaitKind::ROUTINE && r.waitingOn == static_cast<std::int64_t>(slot) &&
            r.waitingGeneration == generation) {
            r.woken = true;
            if (_inPhase) _wokenDuringPhase = true;
        }
}

void RoutineRunner::waitTime(Routine::Handle h, float seconds) {
    Record& r = _records[h.promise().slot];
    r.wait = WaitKind::TIME;
    r.resumeAt = _time.time + static_cast<double>(seconds > 0.0f ? seconds : 0.0f);
    r.waitFrame = _time.frameCount;
}

bool RoutineRunner::isDue(const Record& r) const {
    if (!r.alive || r.running || r.stopRequested) return false;
    if (r.wait == WaitKind::ROUTINE) return r.woken;
    if (r.wait == WaitKind::TIME) return _time.frameCount > r.waitFrame && _time.time + kWaitTolerance >= r.resumeAt;
    return false;
}

void RoutineRunner::resumeDue() {
    _inPhase = true;
    do {
        _wokenDuringPhase = false;
        const std::size_t count = _order.size();
        for (std::size_t i = 0; i < count; ++i) {
            const Entry e = _order[i];
            const Record& r = _records[e.slot];
            if (r.generation != e.generation || !isDue(r)) continue;
            resumeSlot(e.slot);
        }
        // Routines woken by one that ended in this phase go on in this phase too.
    } while (_wokenDuringPhase);
    _inPhase = false;
    _order.erase(std::remove_if(_order.begin(), _order.end(),
                                [this](const Entry& e) {
                                    const Record& r = _records[e.slot];
                                    return !r.alive || r.generation != e.generation;
                                }),
                 _order.end());
}

void RoutineRunner::stop(const RoutineHandle& handle) {
    if (handle._runner != this || handle._slot >= _records.size()) return;
    Record& r = _records[handle._slot];
    if (!r.alive || r.generation != handle._generation) return;
    if (r.running) {
        // Its frame is on the stack right now: destroy it as soon as it suspends.
        r.stopRequested = true;
        return;
    }
    finish(handle._slot);
}

void RoutineRunner::stopAll(const Component* owner) {
    for (std::size_t i = 0; i < _records.size(); ++i) {
        const Record& r = _records[i];
        if (r.alive && (owner == nullptr || r.owner == owner))
            stop(RoutineHandle(this, static_cast<std::uint32_t>(i), r.generation));
    }
}

bool RoutineRunner::isRunning(const RoutineHandle& handle) const {
    if (handle._runner != this || handle._slot >= _records.size()) return false;
    const Record& r = _records[handle._slot];
    return r.alive && r.generation == handle._generation && !r.stopRequested;
}

double RoutineRunner::secondsUntilDue() const {
    double due = kNeverDue;
    for (const Record& r : _records) {
        if (!r.alive || r.running || r.stopRequested) continue;
        if (r.wait == WaitKind::ROUTINE && r.woken) return 0.0;
        if (r.wait == WaitKind::TIME) due = std::min(due, std::max(0.0, r.resumeAt - kWaitTolerance - _time.time));
    }
    return due;
}

int RoutineRunner::count() const {
    int n = 0;
    for (const Record& r : _records) n += r.alive ? 1 : 0;
    return n;
}

int RoutineRunner::countOf(const Component* owner) const {
    int n = 0;
    for (const Record& r : _records) n += (r.alive && r.owner == owner) ? 1 : 0;
    return n;
}

}  // namespace Engine
