#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "tests/support/ScratchDir.h"

namespace httplib {
class SSLServer;
struct Request;
struct Response;
}  // namespace httplib

namespace testing_support {

// A test authority and a certificate for 127.0.0.1 signed by it, made with openssl at test time.
struct TestAuthority {
    ScratchDir dir{"tls"};
    std::filesystem::path authority = dir.path / "authority.pem";
    std::filesystem::path certificate = dir.path / "server.pem";
    std::filesystem::path key = dir.path / "server.key";
    TestAuthority();
};

// An HTTPS server on 127.0.0.1 answering every GET through `handler`, on its own thread. It can
// be stopped and started again on the same port.
class TlsTestServer {
public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;
    TlsTestServer(const TestAuthority& tls, Handler handler);
    ~TlsTestServer();
    void start();
    void stop();
    int port() const { return port_; }
    std::string url(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(port_) + path; }

private:
    const TestAuthority& tls_;
    Handler handler_;
    std::unique_ptr<httplib::SSLServer> server_;
    std::thread thread_;
    int port_ = 0;
};

}  // namespace testing_support
