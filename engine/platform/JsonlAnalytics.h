#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "engine/platform/AnalyticsSdk.h"

namespace engine {

class Engine;
class Log;

// The shipped analytics: progression events appended as JSON lines to a local file. Nothing
// leaves the machine; the file and its folder are made on the first event.
class JsonlAnalytics : public AnalyticsSdk {
public:
    using Now = std::function<std::int64_t()>;  // unix seconds

    JsonlAnalytics(std::filesystem::path file, Now now, Log& log);

    // Installs it as the engine's analytics, writing to <state dir>/analytics.jsonl, or into
    // `dataDir` when a run was given its own folder (so it touches nothing of the user's); with
    // analytics off in the settings it installs nothing and returns null.
    static std::shared_ptr<JsonlAnalytics> install(Engine& engine, const std::optional<std::filesystem::path>& dataDir = std::nullopt);

    void initialize() override {}
    void progressionEvent(ProgressionStatus status, const std::string& name) override;

    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
    Now now_;
    Log& log_;
    bool warned_ = false;
};

}  // namespace engine
