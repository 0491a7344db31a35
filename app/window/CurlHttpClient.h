#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/platform/Platform.h"

namespace window {

// HTTP GET on a worker thread through libcurl (loaded with the first request): certificates
// checked, redirects limited, a timeout on every request, replies capped in size. Callbacks run on
// the main thread in poll().
class CurlHttpClient : public engine::HttpClient {
public:
    CurlHttpClient();
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    void get(const std::string& url, float timeoutSeconds, std::function<void(const engine::HttpResponse&)> done) override;
    void poll() override;

    static constexpr std::size_t kMaxBody = 1 << 20;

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
    std::unique_ptr<Library> curl_;  // the worker's alone
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queue_, finished_;
    std::atomic<bool> stopping_ = false;
    std::thread worker_;
};

}  // namespace window
