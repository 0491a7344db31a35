#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// Per-engine log: lines go to every sink as they happen; tests turn on the capture.
class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    void info(std::string_view text) { write(LogLevel::Info, text); }
    void warning(std::string_view text) { write(LogLevel::Warning, text); }
    void error(std::string_view text) { write(LogLevel::Error, text); }
    void write(LogLevel level, std::string_view text);

    void addSink(Sink sink) { sinks_.push_back(std::move(sink)); }
    void setCapture(bool on) { capture_ = on; }
    const std::vector<LogLine>& captured() const { return lines_; }
    void clearCaptured() { lines_.clear(); }
    // Counts captured lines of a level that start with the given text.
    int count(LogLevel level, std::string_view prefix) const;
    bool contains(std::string_view text) const;

    static const char* levelName(LogLevel level);

private:
    std::vector<Sink> sinks_;
    std::vector<LogLine> lines_;
    bool capture_ = false;
};

// The game's own logging entry points, routed to the current engine's log.
struct Debug {
    static void log(std::string_view text);
    static void logWarning(std::string_view text);
    static void logError(std::string_view text);
};

}  // namespace engine
