#include "app/window/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>

namespace window {

namespace {
struct Body {
    std::string data;
    bool tooLong = false;
};

std::size_t append(char* ptr, std::size_t size, std::size_t n, void* user) {
    auto* body = static_cast<Body*>(user);
    const std::size_t bytes = size * n;
    if (body->data.size() + bytes > CurlHttpClient::kMaxBody) {
        body->tooLong = true;
        return 0;  // aborts the transfer
    }
    body->data.append(ptr, bytes);
    return bytes;
}

// Ends a transfer early when the client is going away.
int progress(void* stopping, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(stopping)->load() ? 1 : 0;
}
}  // namespace

CurlHttpClient::CurlHttpClient() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    worker_ = std::thread([this] { run(); });
}

CurlHttpClient::~CurlHttpClient() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
    curl_global_cleanup();
}

void CurlHttpClient::get(const std::string& url, float timeoutSeconds, std::function<void(const engine::HttpResponse&)> done) {
    const bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    std::lock_guard lock(mutex_);
    if (!web) {
        // Never handed to curl: no file:// or other schemes from content or settings.
        finished_.push_back({url, timeoutSeconds, std::move(done), {false, 0, "", "unsupported address"}});
        return;
    }
    queue_.push_back({url, timeoutSeconds, std::move(done), {}});
    wake_.notify_one();
}

void CurlHttpClient::poll() {
    std::deque<Job> ready;
    {
        std::lock_guard lock(mutex_);
        ready.swap(finished_);
    }
    for (auto& job : ready)
        if (job.done) job.done(job.response);
}

void CurlHttpClient::run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        job.response = fetch(job.url, job.timeout);
        std::lock_guard lock(mutex_);
        finished_.push_back(std::move(job));
    }
}

engine::HttpResponse CurlHttpClient::fetch(const std::string& url, float timeoutSeconds) {
    engine::HttpResponse r;
    std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        r.error = "cannot start a request";
        return r;
    }
    Body body;
    char error[CURL_ERROR_SIZE] = {};
    const long timeoutMs = static_cast<long>(std::clamp(timeoutSeconds, 0.1f, 120.0f) * 1000);
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, std::min(timeoutMs, 10000L));
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_USERAGENT, "lobshot");
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &append);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &progress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &stopping_);
    const CURLcode code = curl_easy_perform(c);
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    r.status = static_cast<int>(status);
    if (code != CURLE_OK) {
        r.error = body.tooLong ? "reply too long" : (error[0] ? std::string(error) : curl_easy_strerror(code));
        return r;
    }
    r.body = std::move(body.data);
    r.ok = status >= 200 && status < 300;
    if (!r.ok) r.error = "HTTP status " + std::to_string(status);
    return r;
}

}  // namespace window
