/*
 * Sets up an engine with a fixed seed, captured log and in-memory store, and lets tests judge a
 * run by its captured log lines.
 */
#include "tests/support/TestEngine.h"

#include "engine/store/Store.h"

namespace testing_support {

static engine::EngineConfig configFor(std::uint32_t seed, std::filesystem::path content) {
    engine::EngineConfig c;
    c.seed = seed;
    c.contentDir = std::move(content);
    c.captureLog = true;
    return c;
}

TestEngine::TestEngine(std::uint32_t seed, std::filesystem::path content) : engine(configFor(seed, std::move(content))) {
    engine.setStore(engine::Store::open(":memory:"));
}

int TestEngine::errors() const {
    int n = 0;
    // The cast is there because log() is reached through a non-const engine; the lines are only
    // read.
    for (auto& l : const_cast<engine::Engine&>(engine).log().captured())
        if (l.level == engine::LogLevel::Error) ++n;
    return n;
}

int TestEngine::errorsWithout(const std::string& part) const {
    int n = 0;
    // The bool adds 1 for an error line lacking part. An empty part is found in every text, so the
    // result is then 0.
    for (auto& l : const_cast<engine::Engine&>(engine).log().captured())
        n += l.level == engine::LogLevel::Error && l.text.find(part) == std::string::npos;
    return n;
}

std::string TestEngine::logText() const {
    std::string out;
    for (auto& l : const_cast<engine::Engine&>(engine).log().captured())
        out += std::string(engine::Log::levelName(l.level)) + ": " + l.text + "\n";
    return out;
}

}  // namespace testing_support
