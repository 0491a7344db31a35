/*
 * Supplies the services an engine has before a host replaces them: vibration does nothing, opening
 * an address reports failure, and HTTP requests fail. Only the clock does real work, reading the
 * system time. The ads and analytics pointers start null.
 */
#include "engine/platform/Platform.h"

#include <chrono>
#include <vector>

namespace engine {
namespace {
struct NoVibration : Vibration {
    void vibrate(int) override {}
};
struct NoOpener : UrlOpener {
    bool open(const std::string&) override { return false; }
};
struct NoHttp : HttpClient {
    void get(const std::string&, float, std::function<void(const HttpResponse&)> done) override { pending.push_back(std::move(done)); }
    // Offline: every request fails on the next poll, never blocks.
    void poll() override {
        // The list is taken out before the callbacks run, so a callback may call get() again: the
        // new request waits for the next poll and cannot disturb this loop.
        auto due = std::move(pending);
        pending.clear();
        for (auto& d : due) d(HttpResponse{false, 0, "", "no network"});
    }
    std::vector<std::function<void(const HttpResponse&)>> pending;
};
struct SystemClock : WallClock {
    std::int64_t nowUnixSeconds() override {
        return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    }
};
}  // namespace

Platform::Platform()
    : vibration(std::make_unique<NoVibration>()),
      opener(std::make_unique<NoOpener>()),
      http(std::make_unique<NoHttp>()),
      clock(std::make_unique<SystemClock>()) {}

Platform::~Platform() = default;

}  // namespace engine
