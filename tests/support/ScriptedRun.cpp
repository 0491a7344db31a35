#include "tests/support/ScriptedRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

#include "tests/support/EnvScope.h"

namespace testing_support {

RunOutput runCaptured(const host::HostOptions& o, const host::FrameDriver& driver) {
    // Analytics lines, and any other state, stay beside the run's save.
    const EnvScope state{{"LOBSHOT_STATE_DIR", o.dataDir ? o.dataDir->c_str() : std::getenv("LOBSHOT_STATE_DIR")}};
    RunOutput out;
    testing::internal::CaptureStdout();
    try {
        out.rc = host::runHeadless(o, driver);
    } catch (...) {
        std::cout << testing::internal::GetCapturedStdout();  // the next test's capture starts clean
        throw;
    }
    out.printed = testing::internal::GetCapturedStdout();
    out.log = readLog(o);
    return out;
}

}  // namespace testing_support
