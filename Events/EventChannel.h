// Typed, process-wide notification owned by the class that raises it; handlers are member functions.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Events {

/// Called with the channel's name at the start of every raise (also when the channel has no handlers).
using RaiseObserver = std::function<void(std::string_view channelName)>;

namespace Detail {
inline RaiseObserver& raiseObserver() {
    static RaiseObserver observer;
    return observer;
}
}  // namespace Detail

/// Installs the process-wide raise observer (an empty function removes it); returns the previous one.
inline RaiseObserver setRaiseObserver(RaiseObserver observer) {
    RaiseObserver previous = std::move(Detail::raiseObserver());
    Detail::raiseObserver() = std::move(observer);
    return previous;
}

/// A channel with fixed argument types. Handlers run synchronously, in the order they were added.
///
/// A raise calls exactly the handlers present when it began: entries added while a raise runs are
/// first called by the next raise, entries removed while it runs are still called by it. Removal
/// during a raise only marks the entry; the list is compacted when the outermost raise returns, so
/// the walk of a running (or nested) raise never shifts under it and the adding order is kept.
template <class... Args>
class EventChannel {
public:
    /// A channel named "Owner.Channel" for logs and the raise observer; `name` must outlive it (a literal).
    explicit EventChannel(std::string_view name = {}) : _name(name) {}

    EventChannel(const EventChannel&) = delete;
    EventChannel& operator=(const EventChannel&) = delete;

    std::string_view name() const { return _name; }

    /// Appends `handler` on `target`; adding the same pair twice makes it run twice per raise.
    template <class T, class U>
    requires std::is_base_of_v<U, T>
    void add(T* target, void (U::*handler)(Args...)) {
        _entries.push_back(memberEntry(static_cast<U*>(target), handler));
    }

    /// Removes the most recently added live entry with the same target and member function, if any.
    template <class T, class U>
    requires std::is_base_of_v<U, T>
    void remove(T* target, void (U::*handler)(Args...)) { removeLast(memberEntry(static_cast<U*>(target), handler)); }

    /// Appends a free callable under `key` (any address that identifies the subscriber).
    template <class F>
    requires std::is_invocable_v<F&, Args...>
    void add(const void* key, F&& callable) {
        Entry entry;
        entry.target = const_cast<void*>(key);
        entry.thunk = &callCallable;
        entry.callable = std::make_unique<std::function<void(Args...)>>(std::forward<F>(callable));
        _entries.push_back(std::move(entry));
    }

    /// Removes the most recently added live callable entry added under `key`, if any.
    void remove(const void* key) {
        Entry probe;
        probe.target = const_cast<void*>(key);
        probe.thunk = &callCallable;
        removeLast(probe);
    }

    /// Calls every handler present now, in adding order, with these arguments.
    void raise(Args... args) {
        if (const RaiseObserver& observer = Detail::raiseObserver()) observer(_name);
        if (_entries.empty()) return;

        const std::uint64_t serial = ++_serial;
        // Entries appended during this raise lie beyond `count`; they are skipped by the bound.
        const size_t count = _entries.size();
        ++_depth;
        DepthGuard guard{*this};
        for (size_t i = 0; i < count; ++i) {
            // The vector may grow (and move) inside a handler, so copy what the call needs first.
            const Entry& entry = _entries[i];
            if (entry.removed != 0 && entry.removed < serial) continue;  // removed before we began
            void* target = entry.target;
            const Thunk thunk = entry.thunk;
            const MemberStorage member = entry.member;
            std::function<void(Args...)>* callable = entry.callable.get();
            thunk(target, member, callable, args...);
        }
    }

    /// Removes every handler (marks them when called from inside a raise).
    void clear() {
        if (_depth == 0) {
            _entries.clear();
            return;
        }
        for (Entry& entry : _entries)
            if (entry.removed == 0) entry.removed = _serial;
    }

    /// The number of live entries (entries removed during a running raise are not counted).
    size_t handlerCount() const {
        size_t live = 0;
        for (const Entry& entry : _entries)
            if (entry.removed == 0) ++live;
        return live;
    }

private:
    struct Probe {};
    using ProbeMember = void (Probe::*)();
    // Room for any single-inheritance member function pointer (two words on the ABIs we build for).
    struct MemberStorage {
        alignas(ProbeMember) unsigned char bytes[sizeof(ProbeMember)] = {};
    };
    using Thunk = void (*)(void* target, const MemberStorage& member, std::function<void(Args...)>* callable,
                           Args&... args);
    using SameMember = bool (*)(const MemberStorage& a, const MemberStorage& b);

    struct Entry {
        void* target = nullptr;
        Thunk thunk = nullptr;
        SameMember same = nullptr;
        MemberStorage member;
        std::unique_ptr<std::function<void(Args...)>> callable;  // heap-stable across vector growth
        std::uint64_t removed = 0;  // 0 while live, else the raise serial current when removed
    };

    struct DepthGuard {
        EventChannel& channel;
        ~DepthGuard() {
            if (--channel._depth == 0) channel.compact();
        }
    };

    template <class U>
    static void callMember(void* target, const MemberStorage& member, std::function<void(Args...)>*, Args&... args) {
        void (U::*handler)(Args...);
        std::memcpy(&handler, member.bytes, sizeof handler);
        (static_cast<U*>(target)->*handler)(static_cast<Args>(args)...);
    }

    template <class U>
    static bool sameMember(const MemberStorage& a, const MemberStorage& b) {
        void (U::*left)(Args...);
        void (U::*right)(Args...);
        std::memcpy(&left, a.bytes, sizeof left);
        std::memcpy(&right, b.bytes, sizeof right);
        return left == right;
    }

    static void callCallable(void*, const MemberStorage&, std::function<void(Args...)>* callable, Args&... args) {
        (*callable)(static_cast<Args>(args)...);
    }

    template <class U>
    static Entry memberEntry(U* target, void (U::*handler)(Args...)) {
        static_assert(sizeof handler <= sizeof(MemberStorage::bytes),
                      "member function pointer larger than the channel's storage");
        Entry entry;
        entry.target = static_cast<void*>(target);
        entry.thunk = &callMember<U>;
        entry.same = &sameMember<U>;
        std::memcpy(entry.member.bytes, &handler, sizeof handler);
        return entry;
    }

    static bool matches(const Entry& entry, const Entry& probe) {
        if (entry.target != probe.target || entry.thunk != probe.thunk) return false;
        return probe.same == nullptr || probe.same(entry.member, probe.member);
    }

    void removeLast(const Entry& probe) {
        for (size_t i = _entries.size(); i-- > 0;) {
            Entry& entry = _entries[i];
            if (entry.removed != 0 || !matches(entry, probe)) continue;
            if (_depth == 0) {
                _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                // Inside a raise the serial is at least 1, so a mark never reads as "live".
                entry.removed = _serial;
            }
            return;
        }
    }

    void compact() {
        std::erase_if(_entries, [](const Entry& entry) { return entry.removed != 0; });
    }

    std::string_view _name;
    std::vector<Entry> _entries;
    std::uint64_t _serial = 0;  // counts raises that had handlers; a removal mark holds the one running
    int _depth = 0;             // raises of this channel currently running
};

}  // namespace Events
