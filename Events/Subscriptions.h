// Connections to event channels that their holder undoes in one call, and at the latest when it goes.
#pragma once

#include <cstring>
#include <type_traits>
#include <vector>

#include "Events/EventChannel.h"

namespace Events {

/// The channel entries one subscriber made, undone together by clear() or the destructor.
///
/// Each connection is an ordinary add() on its channel, and undoing it is the matching remove(), so
/// the channel's rules hold unchanged: handlers run in adding order, and one undone while a raise runs
/// is still called by that raise and is dropped from the list (keeping the order) when it returns.
/// The channels must outlive the connections (the game's channels are static members).
class Subscriptions {
public:
    Subscriptions() = default;
    ~Subscriptions() { clear(); }
    Subscriptions(const Subscriptions&) = delete;
    Subscriptions& operator=(const Subscriptions&) = delete;

    /// Adds `handler` on `target` to `channel` until clear().
    template <class T, class U, class... Args>
    requires std::is_base_of_v<U, T>
    void add(EventChannel<Args...>& channel, T* target, void (U::*handler)(std::type_identity_t<Args>...)) {
        using Handler = void (U::*)(Args...);
        static_assert(sizeof(Handler) <= sizeof(Connection::member), "member function pointer too large");
        channel.add(target, handler);
        Connection connection;
        connection.channel = &channel;
        connection.target = static_cast<U*>(target);
        std::memcpy(connection.member, &handler, sizeof handler);
        connection.undo = [](const Connection& made) {
            Handler stored;
            std::memcpy(&stored, made.member, sizeof stored);
            static_cast<EventChannel<Args...>*>(made.channel)->remove(static_cast<U*>(made.target), stored);
        };
        _connections.push_back(connection);
    }

    /// Adds a free callable to `channel` under `key` (an address that identifies the subscriber) until clear().
    template <class F, class... Args>
    requires std::is_invocable_v<F&, Args...>
    void add(EventChannel<Args...>& channel, const void* key, F&& callable) {
        channel.add(key, std::forward<F>(callable));
        Connection connection;
        connection.channel = &channel;
        connection.target = const_cast<void*>(key);
        connection.undo = [](const Connection& made) {
            static_cast<EventChannel<Args...>*>(made.channel)->remove(made.target);
        };
        _connections.push_back(connection);
    }

    /// Undoes every connection, in the order they were made; safe inside a raise of any of the channels.
    void clear() {
        // A channel's remove() runs no handler, so nothing can add to the list while it is walked.
        for (const Connection& connection : _connections) connection.undo(connection);
        _connections.clear();  // keeps the capacity: enabling again allocates nothing
    }

    /// Whether no connection is held.
    bool empty() const { return _connections.empty(); }

private:
    struct Probe {};
    struct Connection {
        void* channel = nullptr;
        void* target = nullptr;
        alignas(void (Probe::*)()) unsigned char member[sizeof(void(Probe::*)())] = {};
        void (*undo)(const Connection&) = nullptr;
    };

    std::vector<Connection> _connections;
};

}  // namespace Events
