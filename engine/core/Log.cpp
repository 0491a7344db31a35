/*
 * Builds each log line once, shows it to the sinks and keeps it only while capture is on. The
 * queries search just those kept lines.
 */
#include "engine/core/Log.h"

#include "engine/core/Engine.h"

namespace engine {

void Log::write(LogLevel level, std::string_view text) {
    LogLine line{level, std::string(text)};
    for (auto& sink : sinks_) sink(line);
    // Moved only after the sinks have read it.
    if (capture_) lines_.push_back(std::move(line));
}

// A text shorter than the prefix doesn't match; an empty prefix counts every captured line of the
// level.
int Log::count(LogLevel level, std::string_view prefix) const {
    int n = 0;
    for (const auto& l : lines_)
        if (l.level == level && std::string_view(l.text).substr(0, prefix.size()) == prefix) ++n;
    return n;
}

bool Log::contains(std::string_view text) const {
    for (const auto& l : lines_)
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}

const char* Log::levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void Debug::log(std::string_view text) { Engine::current().log().info(text); }
void Debug::logWarning(std::string_view text) { Engine::current().log().warning(text); }
void Debug::logError(std::string_view text) { Engine::current().log().error(text); }

}  // namespace engine
