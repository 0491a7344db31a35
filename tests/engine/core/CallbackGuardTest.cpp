/*
 * Checks that an exception thrown from a callback stays out of the frame loop and ends up in the
 * log. Each case arms one callback on an object named Owner, runs the engine for 0.2 seconds, and
 * uses a counter on a second object to see that updates went on.
 */
#include "engine/core/CallbackGuard.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "tests/support/TestEngine.h"

using testing_support::TestEngine;

namespace {

// Throws what it is told from whichever callback the case arms.
struct Thrower : engine::Component {
    // Set anew by each case, and shared by the update hook, the repeating call and the routine;
    // the other kinds are handed the function directly.
    std::function<void()> toss;
    bool inUpdate = false;
    void update() override {
        if (inUpdate) toss();
    }
    // invokeRepeating takes a pointer to a member function, so the stored function needs this
    // wrapper.
    void Toss() { toss(); }
    engine::Routine Fails() {
        // Waiting a frame first puts the throw in a resumed routine, inside the engine's step, and
        // not in the call that starts it.
        co_await engine::NextFrame{};
        toss();
    }
};

struct Counter : engine::Component {
    int updates = 0;
    void update() override { ++updates; }
};

}  // namespace

// Every kind of callback, with a standard exception, a string and something else entirely: the
// step does not throw, the next frames run, and one line names the owner, the call and the message.
TEST(CallbackGuardTest, EveryCallbackKindLogsOwnerCallAndMessageAndTheFrameGoesOn) {
    enum class Kind { Hook, Delayed, Repeating, Routine, Tween, Button };
    struct Case {
        Kind kind;
        const char* call;
    };
    struct Toss {
        std::function<void()> fn;
        const char* message;
    };
    // One carries its text in what(), one is itself the text, and an int has no text to offer, so
    // a fixed phrase stands in for it.
    const Toss tosses[] = {{[] { throw std::runtime_error("it broke"); }, "it broke"},
                           {[] { throw std::string("a thrown string"); }, "a thrown string"},
                           {[] { throw 42; }, "unknown exception"}};
    for (const Case& c :
         {Case{Kind::Hook, "update"}, Case{Kind::Delayed, "delayed call 'Later'"}, Case{Kind::Repeating, "repeating call 'Often'"},
          Case{Kind::Routine, "routine"}, Case{Kind::Tween, "tween completion callback"}, Case{Kind::Button, "button listener"}}) {
        for (const Toss& toss : tosses) {
            SCOPED_TRACE(std::string(c.call) + " / " + toss.message);
            // A fresh engine for each pair keeps one case's log lines from satisfying the next.
            TestEngine t;
            auto& owner = t.engine.createObject("Owner");
            auto& thrower = owner.addComponent<Thrower>();
            thrower.toss = toss.fn;
            auto& counter = t.engine.createObject("Other").addComponent<Counter>();
            t.frames(1);
            switch (c.kind) {
                case Kind::Hook:
                    thrower.inUpdate = true;
                    break;
                case Kind::Delayed:
                    thrower.invokeLater(0.05f, toss.fn, "Later");
                    break;
                case Kind::Repeating:
                    // First run after 0.05 seconds, then 10 apart, so the 0.2 seconds below
                    // contain just one.
                    thrower.invokeRepeating(&thrower, 0.05f, 10.0f, &Thrower::Toss, "Often");
                    break;
                case Kind::Routine:
                    thrower.startRoutine(thrower.Fails());
                    break;
                case Kind::Tween:
                    engine::Tween::moveX(owner.transform(), 1, 0.05f).onComplete(toss.fn);
                    break;
                case Kind::Button: {
                    auto& button = owner.addComponent<engine::Button>();
                    button.onClick.addListener(toss.fn);
                    // This listener throws here, before the guarded step below, so invoke itself
                    // has to catch it. The name passed in is what lets the log line say 'Owner'.
                    button.onClick.invoke(owner.name());
                    break;
                }
            }
            const int before = counter.updates;
            EXPECT_NO_THROW(t.seconds(0.2f));
            EXPECT_GT(counter.updates, before);
            // At least one, not exactly one, because the update hook can throw again in later
            // frames.
            EXPECT_GE(t.log().count(engine::LogLevel::Error, "Exception in "), 1) << t.logText();
            // For a delayed call that throws the runtime_error, this looks for "delayed call
            // 'Later' on 'Owner': it broke".
            EXPECT_TRUE(t.log().contains(std::string(c.call) + " on 'Owner': " + toss.message)) << t.logText();
        }
    }
}
