/*
 * Wraps an HTTPS server that answers one path with the clock's time as text. The constructor sets
 * up the server and its route, bind() takes the port, and serve() then blocks until stop() is
 * called.
 */
#include "app/timeserver/TimeService.h"

#include <httplib.h>

#include <chrono>
#include <stdexcept>

#include "engine/platform/DateTimeText.h"

namespace timeserver {

namespace {
std::int64_t systemNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}
}  // namespace

TimeService::TimeService(const std::string& certificateFile, const std::string& keyFile, Clock clock)
    : server_(std::make_unique<httplib::SSLServer>(certificateFile.c_str(), keyFile.c_str())),
      clock_(clock ? std::move(clock) : Clock(&systemNow)) {
    if (!server_->is_valid()) throw std::runtime_error("cannot use the certificate " + certificateFile + " with the key " + keyFile);
    // The clock is read inside the handler, so each request gets a fresh time, and no-store keeps
    // caches from replaying an old one.
    server_->Get(kPath, [this](const httplib::Request&, httplib::Response& res) {
        res.set_header("Cache-Control", "no-store");
        res.set_content(engine::DateTimeText::formatIso(clock_()), "text/plain");
    });
    // Keep-alive would hold a worker per idle game; every game asks rarely.
    server_->set_keep_alive_max_count(1);
    server_->set_read_timeout(5, 0);
    server_->set_write_timeout(5, 0);
}

TimeService::~TimeService() { stop(); }

int TimeService::bind(const std::string& host, int port) {
    if (port == 0) return server_->bind_to_any_port(host.c_str());
    // The library reports only success or failure for a fixed port, so the port is handed back
    // here.
    return server_->bind_to_port(host.c_str(), port) ? port : -1;
}

bool TimeService::serve() { return server_->listen_after_bind(); }

void TimeService::stop() {
    if (server_) server_->stop();
}

}  // namespace timeserver
