// Reads the running game's state as JSON for scenarios and tools, and records what happened between reads.
#include "Sim/GameProbe.h"

#include <iostream>

#include "Engine/Log.h"
#include "Events/EventChannel.h"
#include "Frontends/Headless/HeadlessFrontend.h"
#include "Sim/DumpKeys.h"
#include "Sim/ProbeEvents.h"

namespace Sim {

using nlohmann::json;

// Serves the game's state as JSON values looked up in the `DumpKeys` table, and keeps the records
// of what happened in between. Channel names, event arguments and log lines are pushed in by
// callbacks the constructor installs, whereas played sounds must be pulled from the frontend's
// audio by `collect`. `value` therefore collects first and then hands the table row the frontend,
// this probe and the `consume` flag.
bool GameProbe::IsKey(std::string_view key) { return FindDumpKey(key) != nullptr; }

GameProbe::GameProbe(HeadlessFrontend& frontend, bool echoLog) : _frontend(frontend), _echoLog(echoLog) {
    Events::setRaiseObserver([this](std::string_view name) { _events.emplace_back(name); });
    Engine::Log::setSink([this](Engine::LogLevel level, std::string_view line) {
        _log.emplace_back(line);
        if (_echoLog || level == Engine::LogLevel::ERROR) std::cerr << "log: " << line << '\n';
    });
    ProbeEvents::Hook(_eventHooks, _eventArgs);
}

// The installed callbacks capture `this` or a pointer to a member, so they are taken out before
// the records are destroyed.
GameProbe::~GameProbe() {
    _eventHooks.clear();
    Engine::Log::resetSink();
    Events::setRaiseObserver({});
}

void GameProbe::collect() {
    for (std::string& group : _frontend.audio().takePlayedGroups()) _sounds.push_back(std::move(group));
}

void GameProbe::clearRecords() {
    // Drops the sounds still waiting in the audio, which the next `collect` would otherwise bring
    // into the emptied record.
    _frontend.audio().takePlayedGroups();
    _sounds.clear();
    _events.clear();
    _eventArgs = json::array();
    _log.clear();
}

json GameProbe::record(Record which, bool consume) {
    if (which == Record::EVENT_ARGS) {
        json out = _eventArgs;
        if (consume) _eventArgs = json::array();
        return out;
    }
    std::vector<std::string>& lines = which == Record::SOUNDS ? _sounds : which == Record::EVENTS ? _events : _log;
    json out = lines;
    if (consume) lines.clear();
    return out;
}

json GameProbe::value(std::string_view key, bool consume) {
    collect();
    const DumpKey* row = FindDumpKey(key);
    // Only a key equal to the row's in full is read, so `Holds` cuts a dotted path before asking.
    if (row == nullptr || row->key != key) return nullptr;
    if (row->needsGame && !_frontend.isRunning()) return nullptr;
    return row->get(ProbeRead{_frontend, *this, consume});
}

json GameProbe::dump() {
    json out = json::object();
    for (const DumpKey& key : DumpKeys()) out[std::string(key.key)] = value(key.key, true);
    return out;
}

}  // namespace Sim
