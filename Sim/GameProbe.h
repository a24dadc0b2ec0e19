// Reads the running game's state as JSON for scenarios and tools, and records what happened between reads.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "Events/Subscriptions.h"

namespace Frontends::Headless {
class HeadlessFrontend;
}

namespace Sim {

using Frontends::Headless::HeadlessFrontend;

/// The state of the game as named JSON values (see `DumpKeys`), and four records of what happened:
/// `sounds` (sound groups played), `events` (channels raised, as "Owner.Channel"), `eventArgs`
/// (the arguments of the channels that carry game facts, as ["Owner.Channel", args...]) and `log`
/// (log lines). A record is emptied when it is read with `consume` (a dump or an expectation).
///
/// While a probe lives it owns the process's channel observer and log sink.
class GameProbe {
public:
    explicit GameProbe(HeadlessFrontend& frontend, bool echoLog = false);
    ~GameProbe();
    GameProbe(const GameProbe&) = delete;
    GameProbe& operator=(const GameProbe&) = delete;

    /// Whether `key` (the part before the first '.') names a value (a row of `DumpKeys`).
    static bool IsKey(std::string_view key);

    /// Takes the sounds played since the last call into the `sounds` record; call after every frame.
    void collect();

    /// The value of `key` (see `DumpKeys`); a record is emptied when `consume` is set. Null for an
    /// unknown key, and for a key of the running game while none runs.
    nlohmann::json value(std::string_view key, bool consume);

    enum class Record { SOUNDS, EVENTS, EVENT_ARGS, LOG };
    /// One of the records as a JSON array; emptied when `consume` is set.
    nlohmann::json record(Record which, bool consume);
    /// Every value, records emptied.
    nlohmann::json dump();

    /// Forgets the records (used when a new run starts).
    void clearRecords();

private:
    HeadlessFrontend& _frontend;
    bool _echoLog;
    std::vector<std::string> _sounds;
    std::vector<std::string> _events;
    nlohmann::json _eventArgs = nlohmann::json::array();
    Events::Subscriptions _eventHooks;  // writes into _eventArgs, so it goes first
    std::vector<std::string> _log;
};

}  // namespace Sim
