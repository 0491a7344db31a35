// lobshot-timeserver: the clock the daily reward trusts, over HTTPS.
#include <CLI/CLI.hpp>

#include <csignal>
#include <iostream>

#include "app/timeserver/TimeService.h"

namespace {
// A signal handler receives only the signal number, so it finds the service through this pointer.
timeserver::TimeService* running = nullptr;
void onSignal(int) {
    if (running) running->stop();
}
}  // namespace

int main(int argc, char** argv) {  // NOLINT(bugprone-exception-escape): only allocation throws before the try
    CLI::App app{"lobshot-timeserver: answers GET /MobileGames/time.php with the UTC time (ISO 8601) over HTTPS"};
    int port = 8443;
    std::string host = "127.0.0.1", cert, key;
    app.add_option("--port", port, "port to listen on")->check(CLI::Range(1, 65535));
    app.add_option("--bind", host, "address to listen on");
    app.add_option("--cert", cert, "PEM certificate (chain) of the server")->required()->check(CLI::ExistingFile);
    app.add_option("--key", key, "PEM private key of the certificate")->required()->check(CLI::ExistingFile);
    CLI11_PARSE(app, argc, argv);
    try {
        timeserver::TimeService service(cert, key);
        // Bound before the address is printed, so the printed line means that the port is already
        // held.
        if (service.bind(host, port) < 0) {
            std::cerr << "lobshot-timeserver: cannot listen on " << host << ":" << port << '\n';
            return 1;
        }
        running = &service;
        std::signal(SIGINT, onSignal);
        std::signal(SIGTERM, onSignal);
        // std::endl flushes the line before serve() blocks, so a program reading it through a pipe
        // sees it at once.
        std::cout << "lobshot-timeserver: https://" << host << ":" << port << timeserver::TimeService::kPath << std::endl;
        const bool ok = service.serve();
        // Cleared while the service still exists: it is destroyed on leaving the try block, and a
        // signal coming later finds null and does nothing.
        running = nullptr;
        return ok ? 0 : 1;
    } catch (const std::exception& ex) {
        std::cerr << "lobshot-timeserver: " << ex.what() << '\n';
        return 1;
    }
}
