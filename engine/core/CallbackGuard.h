#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Log;

// The one way the engine runs game code it calls back (hooks, delayed and repeating calls,
// routines, tween callbacks, buttons): whatever is thrown is caught, logged as
// "Exception in <call> on '<owner>': <message>" and the frame goes on.
class CallbackGuard {
public:
    CallbackGuard() = delete;

    // Runs fn; false when it threw.
    static bool run(Log& log, std::string_view owner, std::string_view call, const std::function<void()>& fn);
    // Logs the exception being handled; only inside a catch block.
    static void report(Log& log, std::string_view owner, std::string_view call);
    // The message of the exception being handled: what() of a standard exception, the text of a
    // thrown string, else "unknown exception".
    static std::string currentMessage();
};

}  // namespace engine
