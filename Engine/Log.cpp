// The log's sink handling and the capture used by tests.
#include "Engine/Log.h"

#include <cstdio>
#include <utility>

namespace Engine {
namespace {

// Filters log lines by level and hands them to one process-wide sink. The level helpers all go
// through write(), which calls a copy of the current sink. LogCapture installs its own sink and
// puts the former one back when destroyed, so nested captures must end in reverse order of
// creation.
void printToStderr(LogLevel level, std::string_view line) {
    const char* prefix = level == LogLevel::ERROR ? "error: " : (level == LogLevel::WARNING ? "warning: " : "");
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
}

Log::Sink& sink() {
    static Log::Sink s = printToStderr;
    return s;
}

}  // namespace

void Log::info(std::string_view line) { write(LogLevel::INFO, line); }
void Log::warning(std::string_view line) { write(LogLevel::WARNING, line); }
void Log::error(std::string_view line) { write(LogLevel::ERROR, line); }

LogLevel& minimumLevel() {
    static LogLevel level = LogLevel::INFO;
    return level;
}

void Log::setMinimumLevel(LogLevel level) { minimumLevel() = level; }

void Log::write(LogLevel level, std::string_view line) {
    // Relies on LogLevel being declared from least to most severe.
    if (static_cast<int>(level) < static_cast<int>(minimumLevel())) return;
    // Copy first: a sink may replace itself while it runs.
    Sink current = sink();
    if (current) current(level, line);
}

Log::Sink Log::setSink(Sink s) {
    // Keeps an empty function from being stored, which would silence the log.
    if (!s) s = printToStderr;
    return std::exchange(sink(), std::move(s));
}

void Log::resetSink() { sink() = printToStderr; }

LogCapture::LogCapture() {
    // The sink holds this object's address, and it copies the text because a string_view owns
    // nothing.
    _previous = Log::setSink([this](LogLevel level, std::string_view line) {
        _lines.push_back({level, std::string(line)});
    });
}

LogCapture::~LogCapture() { Log::setSink(std::move(_previous)); }

bool LogCapture::contains(std::string_view text, LogLevel level) const {
    // The level must match exactly; a more severe line does not count.
    for (const Line& l : _lines)
        if (l.level == level && l.text.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::contains(std::string_view text) const {
    for (const Line& l : _lines)
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace Engine
