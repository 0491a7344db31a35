#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class AdsSdk;
class AnalyticsSdk;

// A short device vibration (gamepad rumble on the desktop).
class Vibration {
public:
    virtual ~Vibration() = default;
    virtual void vibrate(int milliseconds) = 0;
};

// Opens an external address in the user's browser; never through a shell.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual bool open(const std::string& url) = 0;
};

struct HttpResponse {
    bool ok = false;  // transport succeeded and status was 2xx
    int status = 0;
    std::string body;
    std::string error;
};

// HTTP GET with a timeout; the reply is delivered on the main thread from poll().
class HttpClient {
public:
    virtual ~HttpClient() = default;
    virtual void get(const std::string& url, float timeoutSeconds, std::function<void(const HttpResponse&)> done) = 0;
    virtual void poll() {}
};

class WallClock {
public:
    virtual ~WallClock() = default;
    virtual std::int64_t nowUnixSeconds() = 0;
};

// The platform services a host gives the engine. Unset ones are quiet stand-ins.
struct Platform {
    Platform();
    ~Platform();
    std::unique_ptr<Vibration> vibration;
    std::unique_ptr<UrlOpener> opener;
    std::unique_ptr<HttpClient> http;
    std::unique_ptr<WallClock> clock;
    std::shared_ptr<AdsSdk> ads;
    std::shared_ptr<AnalyticsSdk> analytics;
};

}  // namespace engine
