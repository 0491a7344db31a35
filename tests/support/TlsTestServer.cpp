/*
 * Makes a throwaway certificate authority with the openssl command and serves HTTPS on the
 * loopback address with a certificate it signed. The constructor starts the server, and stop() and
 * start() can then alternate on one port.
 */
#include "tests/support/TlsTestServer.h"

#include <httplib.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace testing_support {

namespace {
// Output is discarded, so a failure shows only as the exception naming the command.
void run(const std::string& command) {
    if (std::system((command + " >/dev/null 2>&1").c_str()) != 0) throw std::runtime_error("failed: " + command);
}
std::string quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }
}  // namespace

TestAuthority::TestAuthority() {
    const auto authorityKey = dir.path / "authority.key", request = dir.path / "server.csr", ext = dir.path / "server.ext";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // openssl reads it. Clients match an IP address against the subjectAltName entry.
    std::ofstream(ext) << "subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n";
    const std::string ec = " -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes ";
    run("openssl req -x509" + ec + "-keyout " + quoted(authorityKey) + " -out " + quoted(authority) +
        " -days 2 -subj /CN=lobshot-test-authority -addext basicConstraints=critical,CA:TRUE -addext keyUsage=keyCertSign,cRLSign");
    run("openssl req" + ec + "-keyout " + quoted(key) + " -out " + quoted(request) + " -subj /CN=127.0.0.1");
    run("openssl x509 -req -in " + quoted(request) + " -CA " + quoted(authority) + " -CAkey " + quoted(authorityKey) +
        " -CAcreateserial -days 2 -extfile " + quoted(ext) + " -out " + quoted(certificate));
}

// Only a reference to the authority is kept and start() reads its files again, so it must outlive
// the server.
TlsTestServer::TlsTestServer(const TestAuthority& tls, Handler handler) : tls_(tls), handler_(std::move(handler)) { start(); }

TlsTestServer::~TlsTestServer() { stop(); }

void TlsTestServer::start() {
    server_ = std::make_unique<httplib::SSLServer>(tls_.certificate.c_str(), tls_.key.c_str());
    if (!server_->is_valid()) throw std::runtime_error("test server: bad certificate");
    server_->Get(".*", [this](const httplib::Request& req, httplib::Response& res) { handler_(req, res); });
    // Port 0 means not yet bound: the first start takes any free port, and later ones reuse it so
    // that url() stays the same.
    if (port_ == 0) port_ = server_->bind_to_any_port("127.0.0.1");
    else if (!server_->bind_to_port("127.0.0.1", port_)) throw std::runtime_error("test server: port " + std::to_string(port_) + " taken");
    thread_ = std::thread([s = server_.get()] { s->listen_after_bind(); });
}

void TlsTestServer::stop() {
    if (!server_) return;
    server_->stop();
    // The thread uses the raw server pointer, so it must be joined before the server is destroyed.
    if (thread_.joinable()) thread_.join();
    server_.reset();
}

}  // namespace testing_support
