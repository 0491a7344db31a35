/*
 * Writes progression events to a local file, one JSON object to a line. install() makes the writer
 * and hands it to the engine's platform, unless the settings turn analytics off. After that
 * progressionEvent() stamps an event with the injected clock and opens, appends to and closes the
 * file by itself, so no handle stays open between events.
 */
#include "engine/platform/JsonlAnalytics.h"

#include <ctime>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/platform/Settings.h"
#include "engine/store/DataPaths.h"

namespace engine {
namespace {

std::string isoUtc(std::int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    // Zero seconds gives "1970-01-01T00:00:00Z"; these 20 characters and the terminator fit well
    // inside the buffer.
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

}  // namespace

JsonlAnalytics::JsonlAnalytics(std::filesystem::path file, Now now, Log& log) : file_(std::move(file)), now_(std::move(now)), log_(log) {}

std::shared_ptr<JsonlAnalytics> JsonlAnalytics::install(Engine& engine, const std::optional<std::filesystem::path>& dataDir) {
    if (!engine.system<Settings>().analytics) return nullptr;
    // The clock is looked up at each event, so one replaced later is used. The lambda holds the
    // engine by reference, so the engine must outlive any event sent here.
    auto sdk = std::make_shared<JsonlAnalytics>((dataDir ? *dataDir : DataPaths::stateDir()) / "analytics.jsonl",
                                                [&engine] { return engine.platform().clock->nowUnixSeconds(); }, engine.log());
    engine.platform().analytics = sdk;
    return sdk;
}

void JsonlAnalytics::progressionEvent(ProgressionStatus status, const std::string& name) {
    const nlohmann::json line{{"status", progressionStatusName(status)}, {"name", name}, {"time", isoUtc(now_())}};
    std::error_code ec;
    // An error here is not checked, because a missing folder makes the open below fail and is
    // reported there.
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    std::ofstream out(file_, std::ios::app | std::ios::binary);
    out << line.dump() << '\n';
    // Buffered text may reach the file only now, so a full disk shows in the stream state after
    // the flush, not before.
    out.flush();
    // Losing an event is harmless; say so once instead of on every event.
    if (!out && !warned_) {
        warned_ = true;
        log_.warning("Analytics: cannot write " + file_.string());
    }
}

}  // namespace engine
