// The engine's log: info, warning and error lines sent to one replaceable sink (stderr by default).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// Severity of a log line.
enum class LogLevel { INFO, WARNING, ERROR };

/// Process-wide log. Every line goes to the current sink; the default sink prints to stderr.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    /// Sends one informational line.
    static void info(std::string_view line);
    /// Sends one warning line.
    static void warning(std::string_view line);
    /// Sends one error line.
    static void error(std::string_view line);
    /// Sends one line at the given level.
    static void write(LogLevel level, std::string_view line);

    /// Replaces the sink and returns the previous one; an empty sink restores the default.
    static Sink setSink(Sink sink);
    /// Restores the default sink (stderr).
    static void resetSink();
    /// Drops lines below `level` before they reach any sink (INFO, the default, passes everything).
    static void setMinimumLevel(LogLevel level);
};

/// Captures every log line while it lives (for tests); restores the previous sink when destroyed.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// The lines captured so far, oldest first.
    const std::vector<Line>& lines() const { return _lines; }
    /// Whether a captured line of that level contains the text.
    bool contains(std::string_view text, LogLevel level) const;
    /// Whether any captured line contains the text.
    bool contains(std::string_view text) const;
    /// Forgets the captured lines.
    void clear() { _lines.clear(); }

private:
    std::vector<Line> _lines;
    Log::Sink _previous;
};

}  // namespace Engine
