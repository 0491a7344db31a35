#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace httplib {
class SSLServer;
}

namespace timeserver {

// The game's own time service: HTTPS, one path, the current UTC time as an ISO 8601 text.
class TimeService {
public:
    static constexpr const char* kPath = "/MobileGames/time.php";
    using Clock = std::function<std::int64_t()>;  // Unix seconds

    // Throws std::runtime_error when the certificate or key cannot be used.
    TimeService(const std::string& certificateFile, const std::string& keyFile, Clock clock = {});
    ~TimeService();
    TimeService(const TimeService&) = delete;
    TimeService& operator=(const TimeService&) = delete;

    // Binds to host and port (0: any free port) and returns the port, or -1.
    int bind(const std::string& host, int port);
    // Serves until stop(); call after bind().
    bool serve();
    void stop();

private:
    std::unique_ptr<httplib::SSLServer> server_;
    Clock clock_;
};

}  // namespace timeserver
