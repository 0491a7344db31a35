// The HTTP client and the calendar against real HTTPS servers on 127.0.0.1, trusted through an
// authority made for the test.
#ifdef LOBSHOT_WINDOW_TESTS
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "app/timeserver/TimeService.h"
#include "app/window/CurlHttpClient.h"
#include "tests/game/meta/DailyFixture.h"
#include "tests/support/TlsTestServer.h"

using daily_testing::Daily;
using daily_testing::kNoon;
using engine::DateTimeText;
using testing_support::TestAuthority;
using testing_support::TlsTestServer;
using window::CurlHttpClient;

namespace {

// The function-local static builds the authority on first use and keeps it for the whole run, so
// each server's certificate and each trusting client refer to the same one.
const TestAuthority& authority() {
    static TestAuthority tls;
    return tls;
}

// One GET through the client, waiting for its reply as the game's frame loop would.
engine::HttpResponse fetch(CurlHttpClient& client, const std::string& url, float timeout = 5.0f) {
    std::optional<engine::HttpResponse> got;
    client.get(url, timeout, [&](const engine::HttpResponse& r) { got = r; });
    // The loop ends after at most 200 waits of up to 100 ms, about 20 s, well above the default 5
    // s timeout, so the client's own timeout can report first.
    for (int i = 0; i < 200 && !got; ++i) {
        client.waitForReply(std::chrono::milliseconds(100));
        // The callback runs inside poll(), on this thread, so `got` needs no lock.
        client.poll();
    }
    // If nothing came, a failed response stands in, so the caller's expectations fail with a
    // readable reason instead of the test hanging.
    return got.value_or(engine::HttpResponse{false, 0, "", "no reply"});
}

// The project's own time service on a free port, serving from its own thread.
struct OwnTimeService {
    // Members are initialised in this order, and it matters: the service must exist before it
    // binds, and the port must be bound before the thread starts serving. Port 0 lets the system
    // pick a free one.
    timeserver::TimeService service;
    int port;
    std::thread thread;
    explicit OwnTimeService(std::int64_t now)
        : service(authority().certificate.string(), authority().key.string(), [now] { return now; }),
          port(service.bind("127.0.0.1", 0)),
          thread([this] { service.serve(); }) {}
    ~OwnTimeService() {
        // serve() occupies the thread, so it has to be told to stop before the join, which would
        // otherwise wait forever.
        service.stop();
        thread.join();
    }
    std::string url(const std::string& path = timeserver::TimeService::kPath) const {
        return "https://127.0.0.1:" + std::to_string(port) + path;
    }
};

// Runs the game's frames until the condition holds, letting real replies arrive in between.
template <class F> bool frameUntil(Daily& d, CurlHttpClient& client, F done, int frames = 600) {
    for (int i = 0; i < frames; ++i) {
        // Checked before each frame, so a condition that already holds costs no frame; the check
        // after the loop covers the last one.
        if (done()) return true;
        client.waitForReply(std::chrono::milliseconds(20));
        // Unlike fetch(), nothing here calls poll(): the frame itself has to hand the reply to the
        // game.
        d.t.frames(1);
    }
    return done();
}

}  // namespace

TEST(TimeServerTest, OwnServiceAnswersWithItsClockOnlyToClientsThatTrustItsAuthority) {
    OwnTimeService server(kNoon);
    CurlHttpClient trusting(authority().authority.string());
    const auto r = fetch(trusting, server.url());
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.body, "2026-12-23T10:00:00Z");
    EXPECT_EQ(fetch(trusting, server.url("/other")).status, 404);

    CurlHttpClient system;  // the system's authorities do not know the test's
    const auto refused = fetch(system, server.url());
    EXPECT_FALSE(refused.ok);
    EXPECT_FALSE(refused.error.empty());
}

TEST(TimeServerTest, OnlyHttpsIsFetchedAndEveryTimeoutIsBounded) {
    CurlHttpClient client(authority().authority.string());
    // The exact error text shows that the client itself turned the address down, rather than a
    // connection failing.
    for (const char* url : {"http://127.0.0.1:1/MobileGames/time.php", "file:///etc/passwd", "ftp://127.0.0.1/", ""}) {
        const auto r = fetch(client, url);
        EXPECT_FALSE(r.ok) << url;
        EXPECT_EQ(r.error, "only https addresses are fetched") << url;
    }
    struct Case {
        float given, used;
    };
    // NaN, infinity, zero and negatives fall back to 10 s; other values are clamped to 0.1 to 60
    // s, so 0.01 becomes 0.1 and 1e9 becomes 60.
    for (auto c : std::vector<Case>{{NAN, 10}, {INFINITY, 10}, {-1, 10}, {0, 10}, {0.01f, 0.1f}, {5, 5}, {1e9f, 60}})
        EXPECT_EQ(CurlHttpClient::boundedTimeout(c.given), c.used) << c.given;
}

TEST(TimeServerTest, RepliesAreCappedAndRedirectsStayOnHttpsAndShort) {
    TlsTestServer server(authority(), [](const httplib::Request& req, httplib::Response& res) {
        const std::string& p = req.path;
        // The limit is inclusive: exactly kMaxBody bytes pass, and one more fails the whole reply,
        // leaving an empty body.
        if (p == "/cap") res.set_content(std::string(CurlHttpClient::kMaxBody, '1'), "text/plain");
        else if (p == "/over") res.set_content(std::string(CurlHttpClient::kMaxBody + 1, '1'), "text/plain");
        else if (p == "/plain") res.set_redirect("http://127.0.0.1:1/time");
        else if (p.rfind("/hop", 0) == 0) {
            // The number after "/hop" is how many redirects remain: /hop3 goes to /hop2, /hop1 and
            // /hop0, which is three hops, while /hop4 needs a fourth.
            const int n = std::stoi(p.substr(4));
            n == 0 ? res.set_content("landed", "text/plain") : res.set_redirect("/hop" + std::to_string(n - 1));
        }
    });
    CurlHttpClient client(authority().authority.string());
    EXPECT_EQ(fetch(client, server.url("/cap")).body.size(), CurlHttpClient::kMaxBody);
    const auto over = fetch(client, server.url("/over"));
    EXPECT_FALSE(over.ok);
    EXPECT_EQ(over.error, "reply too long");
    EXPECT_TRUE(over.body.empty());
    EXPECT_FALSE(fetch(client, server.url("/plain")).ok);  // never down to plain http
    EXPECT_EQ(fetch(client, server.url("/hop3")).body, "landed");
    EXPECT_FALSE(fetch(client, server.url("/hop4")).ok);  // more than three hops
}

TEST(TimeServerTest, CalendarOpensFromTheOwnTimeService) {
    // Thirty hours after 10:00 UTC on the 23rd is 16:00 on the 24th, so the last claim, made at
    // kNoon, lies on the day before.
    OwnTimeService server(kNoon + 30 * 3600);
    Daily d;
    auto client = std::make_unique<CurlHttpClient>(authority().authority.string());
    // Taken before the move empties the pointer; it stays valid as long as the platform owns the
    // client.
    auto& http = *client;
    d.t.engine.platform().http = std::move(client);
    engine::Settings::current().timeEndpoint = server.url("/");
    d.claimedBefore(3, DateTimeText::formatIso(kNoon));
    d.load();
    ASSERT_TRUE(frameUntil(d, http, [&] { return d.daily().RewardIsAvilable; })) << d.t.logText();
    EXPECT_EQ(d.openDays(), std::vector<int>{3});
    EXPECT_EQ(d.t.errors(), 0) << d.t.logText();
}

TEST(TimeServerTest, CalendarRidesOutBadRepliesASilentServerAndAnOutage) {
    // The reply the server gives next; "hang" holds the request until the test lets go.
    std::mutex m;
    std::condition_variable letGo;
    std::string mode = "garbage";
    bool released = false;
    // The handler runs on the server's side, so `mode` and `released` are touched only under the
    // mutex. The server is declared after the state it captures and is therefore destroyed first.
    TlsTestServer server(authority(), [&](const httplib::Request&, httplib::Response& res) {
        std::unique_lock lock(m);
        if (mode == "garbage") res.set_content("<html>busy</html>", "text/html");
        else if (mode == "500") res.status = 500;
        else if (mode == "hang") letGo.wait(lock, [&] { return released; });
        else res.set_content(DateTimeText::formatIso(kNoon), "text/plain");
    });
    auto setMode = [&](const char* next) {
        std::lock_guard lock(m);
        mode = next;
    };

    Daily d;
    auto client = std::make_unique<CurlHttpClient>(authority().authority.string());
    auto& http = *client;
    d.t.engine.platform().http = std::move(client);
    engine::Settings::current().timeEndpoint = server.url("/");
    d.load();
    // The error count is cumulative: each failed try adds one, so the steps below wait for 1, 2, 3
    // and 4.
    auto failures = [&] { return d.t.errors(); };

    ASSERT_TRUE(frameUntil(d, http, [&] { return failures() == 1; })) << d.t.logText();
    EXPECT_NE(d.t.logText().find("not a date-time"), std::string::npos);
    setMode("500");
    // The pause doubles after each failure: 2, 4, 8, then 16 s. Each seconds() call steps over the
    // current one so that the next try is due.
    d.t.seconds(2.0f);
    ASSERT_TRUE(frameUntil(d, http, [&] { return failures() == 2; })) << d.t.logText();
    EXPECT_NE(d.t.logText().find("next try in 4 s"), std::string::npos) << d.t.logText();

    // Only the held request is timed out on purpose, and soon; the others keep the generous
    // default, so a slow, loaded machine cannot turn a reply into a timeout.
    setMode("hang");
    const float usualTimeout = d.daily().requestTimeout;
    // Set before the pause runs out, since the next try must start with the short limit.
    d.daily().requestTimeout = 0.5f;
    d.t.seconds(4.0f);
    const long long before = d.t.engine.clock().frameCount;
    ASSERT_TRUE(frameUntil(d, http, [&] { return failures() == 3; })) << d.t.logText();
    // At up to 20 ms a frame, half a second leaves room for about 25 frames, so 5 is a loose
    // bound.
    EXPECT_GT(d.t.engine.clock().frameCount - before, 5);  // the frames went on while it waited
    EXPECT_NE(d.t.logText().find("next try in 8 s"), std::string::npos) << d.t.logText();
    d.daily().requestTimeout = usualTimeout;
    {
        std::lock_guard lock(m);
        // Let the held handler go before stopping the server, so none is still parked in its wait
        // at shutdown.
        released = true;
    }
    letGo.notify_all();

    server.stop();
    d.t.seconds(8.0f);
    ASSERT_TRUE(frameUntil(d, http, [&] { return failures() == 4; })) << d.t.logText();
    EXPECT_NE(d.t.logText().find("next try in 16 s"), std::string::npos) << d.t.logText();
    EXPECT_FALSE(d.daily().RewardIsAvilable);

    // No branch matches "good", so the handler falls through to the valid time.
    setMode("good");
    // The endpoint was set once, so the restarted server has to answer at the same address.
    server.start();
    d.t.seconds(16.0f);
    ASSERT_TRUE(frameUntil(d, http, [&] { return d.daily().RewardIsAvilable; })) << d.t.logText();
    EXPECT_EQ(d.openDays(), std::vector<int>{1});
    EXPECT_EQ(failures(), 4);
    // An available reward pays nothing until it is claimed.
    EXPECT_EQ(d.coins(), 0);
}
#endif
