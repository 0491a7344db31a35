/*
 * Gives tests a component that notes the hooks it receives, in the order they come. The test owns
 * the Journal and points Recorder::journal() at it; while that pointer is null, notes are dropped.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"

namespace testing_support {

// Writes "<object>.<hook>" into a shared journal for every lifecycle hook it receives.
struct Journal {
    std::vector<std::string> lines;
    void add(const std::string& s) { lines.push_back(s); }
    std::string joined() const {
        std::string out;
        for (auto& l : lines) out += (out.empty() ? "" : " ") + l;
        return out;
    }
};

class Recorder : public engine::Component {
public:
    // Returns a reference so that a test can assign it. Subclasses share the same pointer.
    static Journal*& journal() {
        static Journal* j = nullptr;
        return j;
    }
    void note(const char* hook) {
        if (journal()) journal()->add(name() + "." + hook);
    }
    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void update() override {
        // Counted even when updates aren't logged, as they aren't by default.
        ++updates;
        if (logUpdates) note("update");
    }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }
    int updates = 0;
    bool logUpdates = false;
    int value = 0;
    engine::Ref<engine::GameObject> other;
    engine::Ref<Recorder> peer;
};

}  // namespace testing_support
