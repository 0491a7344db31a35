/*
 * Runs a callback and turns whatever it throws into a log line and a false result. run catches,
 * report builds the line, and currentMessage finds the text by rethrowing the exception still
 * being handled.
 */
#include "engine/core/CallbackGuard.h"

#include <exception>

#include "engine/core/Log.h"

namespace engine {

bool CallbackGuard::run(Log& log, std::string_view owner, std::string_view call, const std::function<void()>& fn) {
    try {
        fn();
        return true;
    } catch (...) {
        report(log, owner, call);
        return false;
    }
}

void CallbackGuard::report(Log& log, std::string_view owner, std::string_view call) {
    log.error("Exception in " + std::string(call) + " on '" + std::string(owner) + "': " + currentMessage());
}

std::string CallbackGuard::currentMessage() {
    try {
        // Rethrows only to sort the exception by type; with none being handled, this would end the
        // program through std::terminate.
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (const std::string& s) {
        return s;
    } catch (const char* s) {
        return s ? s : "unknown exception";
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace engine
