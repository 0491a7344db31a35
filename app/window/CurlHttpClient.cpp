/*
 * Fetches https addresses on one worker thread and hands the replies back on the thread that calls
 * poll(). A job goes from get() into queue_, through fetch() on the worker, into finished_, and
 * its callback runs in poll(). mutex_ guards both queues but is not held during a transfer or a
 * callback. Destruction raises stopping_, which ends the worker's wait and also cuts short a
 * transfer in progress.
 */
#include "app/window/CurlHttpClient.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace window {

// libcurl and the TLS stack behind it weigh several megabytes of resident memory and a good part
// of the start-up's library loading; they are loaded on the first request instead.
struct CurlHttpClient::Library {
    void* handle = nullptr;
    CURLcode (*globalInit)(long) = nullptr;
    void (*globalCleanup)() = nullptr;
    CURL* (*easyInit)() = nullptr;
    void (*easyCleanup)(CURL*) = nullptr;
    CURLcode (*easySetopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easyPerform)(CURL*) = nullptr;
    CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...) = nullptr;
    const char* (*easyStrerror)(CURLcode) = nullptr;

    Library() {
        // The two names are tried in order, and the first that loads is used.
        for (const char* name : {"libcurl.so.4", "libcurl-gnutls.so.4"})
            if ((handle = dlopen(name, RTLD_NOW | RTLD_LOCAL))) break;
        if (!handle) return;
        bool ok = true;
        auto bind = [&](auto& fn, const char* sym) {
            // fn is a reference to one of the pointers above, so the reference is stripped to get
            // the type to cast to. A single missing symbol makes ok false for good.
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(handle, sym));
            ok = ok && fn;
        };
        bind(globalInit, "curl_global_init");
        bind(globalCleanup, "curl_global_cleanup");
        bind(easyInit, "curl_easy_init");
        bind(easyCleanup, "curl_easy_cleanup");
        bind(easySetopt, "curl_easy_setopt");
        bind(easyPerform, "curl_easy_perform");
        bind(easyGetinfo, "curl_easy_getinfo");
        bind(easyStrerror, "curl_easy_strerror");
        // globalInit is called only when every symbol was found. Clearing the handle marks the
        // library unusable and keeps the destructor from cleaning up what never started.
        if (!ok || globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            dlclose(handle);
            handle = nullptr;
        }
    }
    ~Library() {
        if (!handle) return;
        // The cleanup function lives in the library, so it has to run before dlclose().
        globalCleanup();
        dlclose(handle);
    }
    explicit operator bool() const { return handle != nullptr; }
};

namespace {
struct Body {
    std::string data;
    bool tooLong = false;
};

std::size_t append(char* ptr, std::size_t size, std::size_t n, void* user) {
    auto* body = static_cast<Body*>(user);
    const std::size_t bytes = size * n;
    // A body of exactly kMaxBody bytes is still accepted. The flag lets fetch() tell this abort
    // from other write errors.
    if (body->data.size() + bytes > CurlHttpClient::kMaxBody) {
        body->tooLong = true;
        return 0;  // aborts the transfer
    }
    body->data.append(ptr, bytes);
    return bytes;
}

// Ends a transfer early when the client is going away.
int progress(void* stopping, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // The pointer is &stopping_ as set in fetch(), so that field must stay a std::atomic<bool> for
    // this cast to hold.
    return static_cast<const std::atomic<bool>*>(stopping)->load() ? 1 : 0;
}
}  // namespace

CurlHttpClient::CurlHttpClient(std::string authorityFile) : authorityFile_(std::move(authorityFile)) {
    worker_ = std::thread([this] { run(); });
}

float CurlHttpClient::boundedTimeout(float seconds) {
    // NaN, infinity, zero and negative values take the default; other values are held within the
    // limits.
    if (!std::isfinite(seconds) || seconds <= 0) return kDefaultTimeout;
    return std::clamp(seconds, kMinTimeout, kMaxTimeout);
}

CurlHttpClient::~CurlHttpClient() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock so the worker cannot check the flag, miss the wake-up and then sleep.
        // Jobs still queued are dropped without their callbacks.
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void CurlHttpClient::get(const std::string& url, float timeoutSeconds, std::function<void(const engine::HttpResponse&)> done) {
    const bool secure = url.rfind("https://", 0) == 0;
    std::lock_guard lock(mutex_);
    if (!secure) {
        // Never handed to curl: plain http, file:// or other schemes from content or settings.
        finished_.push_back({url, timeoutSeconds, std::move(done), {false, 0, "", "only https addresses are fetched"}});
        replied_.notify_all();
        return;
    }
    queue_.push_back({url, timeoutSeconds, std::move(done), {}});
    wake_.notify_one();
}

void CurlHttpClient::poll() {
    std::deque<Job> ready;
    {
        std::lock_guard lock(mutex_);
        // Taking the whole queue lets the callbacks run unlocked, so one may call get() without
        // deadlocking. Replies that arrive meanwhile wait for the next poll().
        ready.swap(finished_);
    }
    for (auto& job : ready)
        if (job.done) job.done(job.response);
}

bool CurlHttpClient::waitForReply(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    // Returns at once if a reply is already waiting, and leaves it there for poll(); false means
    // the time ran out.
    return replied_.wait_for(lock, limit, [this] { return !finished_.empty(); });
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
        replied_.notify_all();
    }
}

engine::HttpResponse CurlHttpClient::fetch(const std::string& url, float timeoutSeconds) {
    engine::HttpResponse r;
    // Only the worker comes here, so the library needs no lock. A failed load is kept too, and
    // later requests report it without trying again.
    if (!curl_) curl_ = std::make_unique<Library>();
    const Library& lib = *curl_;
    if (!lib) {
        r.error = "libcurl is not installed";
        return r;
    }
    std::unique_ptr<CURL, void (*)(CURL*)> curl(lib.easyInit(), lib.easyCleanup);
    if (!curl) {
        r.error = "cannot start a request";
        return r;
    }
    Body body;
    char error[CURL_ERROR_SIZE] = {};
    const long timeoutMs = static_cast<long>(boundedTimeout(timeoutSeconds) * 1000);
    CURL* c = curl.get();
    lib.easySetopt(c, CURLOPT_URL, url.c_str());
    lib.easySetopt(c, CURLOPT_PROTOCOLS_STR, "https");
    lib.easySetopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    lib.easySetopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    lib.easySetopt(c, CURLOPT_MAXREDIRS, kMaxRedirects);
    lib.easySetopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    lib.easySetopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!authorityFile_.empty()) lib.easySetopt(c, CURLOPT_CAINFO, authorityFile_.c_str());
    lib.easySetopt(c, CURLOPT_TIMEOUT_MS, timeoutMs);
    // Connecting gets at most ten seconds of the total: a 30-second limit allows 10 for it, a
    // 4-second limit all 4.
    lib.easySetopt(c, CURLOPT_CONNECTTIMEOUT_MS, std::min(timeoutMs, 10000L));
    // Signals affect the whole process, so curl must not use them for timeouts on this thread.
    lib.easySetopt(c, CURLOPT_NOSIGNAL, 1L);
    lib.easySetopt(c, CURLOPT_USERAGENT, "lobshot");
    lib.easySetopt(c, CURLOPT_WRITEFUNCTION, &append);
    lib.easySetopt(c, CURLOPT_WRITEDATA, &body);
    lib.easySetopt(c, CURLOPT_ERRORBUFFER, error);
    // Without this, curl leaves the progress callback uncalled and the destructor would wait for
    // the transfer to end.
    lib.easySetopt(c, CURLOPT_NOPROGRESS, 0L);
    lib.easySetopt(c, CURLOPT_XFERINFOFUNCTION, &progress);
    lib.easySetopt(c, CURLOPT_XFERINFODATA, &stopping_);
    const CURLcode code = lib.easyPerform(c);
    long status = 0;
    lib.easyGetinfo(c, CURLINFO_RESPONSE_CODE, &status);
    r.status = static_cast<int>(status);
    if (code != CURLE_OK) {
        // The length limit is named first, since curl itself would only report a failed write.
        r.error = body.tooLong ? "reply too long" : (error[0] ? std::string(error) : lib.easyStrerror(code));
        return r;
    }
    r.body = std::move(body.data);
    // Completing the transfer is not enough: a 404 keeps its body but is not ok, while a 204 is.
    r.ok = status >= 200 && status < 300;
    if (!r.ok) r.error = "HTTP status " + std::to_string(status);
    return r;
}

}  // namespace window
