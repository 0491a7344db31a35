#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/platform/Platform.h"

namespace window {

// HTTPS GET on a worker thread through libcurl (loaded with the first request): certificates
// checked, redirects limited to HTTPS, a bounded timeout on every request, replies capped in size.
// Callbacks run on the main thread in poll().
class CurlHttpClient : public engine::HttpClient {
public:
    // authorityFile: a PEM file of the authorities to trust instead of the system's (a private
    // time server's, a test's); empty trusts the system's.
    explicit CurlHttpClient(std::string authorityFile = {});
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    void get(const std::string& url, float timeoutSeconds, std::function<void(const engine::HttpResponse&)> done) override;
    void poll() override;
    // Blocks until a reply is ready for poll() or the limit passes; for tools and tests that have
    // no frame loop to wait in.
    bool waitForReply(std::chrono::milliseconds limit);

    static constexpr std::size_t kMaxBody = 1 << 20;
    static constexpr float kMinTimeout = 0.1f, kMaxTimeout = 60.0f, kDefaultTimeout = 10.0f;
    static constexpr long kMaxRedirects = 3;
    // The timeout a request really gets: a missing, NaN or absurd value never removes it.
    static float boundedTimeout(float seconds);

private:
    struct Job {
        std::string url;
        float timeout;
        std::function<void(const engine::HttpResponse&)> done;
        engine::HttpResponse response;
    };
    void run();
    engine::HttpResponse fetch(const std::string& url, float timeoutSeconds);

    struct Library;
    std::string authorityFile_;
    std::unique_ptr<Library> curl_;  // the worker's alone
    std::mutex mutex_;
    std::condition_variable wake_, replied_;
    std::deque<Job> queue_, finished_;
    std::atomic<bool> stopping_ = false;
    std::thread worker_;
};

}  // namespace window
