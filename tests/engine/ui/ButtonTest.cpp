/*
 * Tests that a button described in content calls methods on other components by name, with
 * arguments. The fixture template provides the button and a counter component that records each
 * call it receives; the tests press at screen points or click directly and then read the counter.
 * They also cover presses that must do nothing, a destroyed target, cloned objects and content
 * that is incomplete. The component has to be registered before the template is instantiated,
 * since content finds the type and its methods by their registered strings.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentError.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/TestEngine.h"

namespace {
const std::filesystem::path kFixtures = std::filesystem::path(LOBSHOT_SOURCE_DIR) / "tests/fixtures/ui";

// Receives the clicks of the fixture's button.
struct ClickCounter : engine::Component {
    int total = 0;
    int pings = 0;
    std::string said;
    void Add(int n) { total += n; }
    void Ping() { ++pings; }
    void Say(std::string s) { said = std::move(s); }
};
// These strings are the link to the fixture: renaming a C++ method is harmless, but changing a
// string breaks the content that uses it. The three methods cover an int argument, none, and a
// string.
LOBSHOT_REGISTER(ClickCounter, "UiTest.ClickCounter")
    .method("Add", &ClickCounter::Add)
    .method("Ping", &ClickCounter::Ping)
    .method("Say", &ClickCounter::Say);

struct ButtonTest : ::testing::Test {
    testing_support::TestEngine t{1, kFixtures};
    // Members below are looked up in this object, so the order matters. The lookups are
    // dereferenced unchecked: the template must keep its children "Counter" and "Add".
    engine::GameObject& root = t.engine.instantiate("templates/buttons.json");
    ClickCounter& counter = *root.childByName("Counter")->getComponent<ClickCounter>();
    engine::Button& button = *root.childByName("Add")->getComponent<engine::Button>();
    engine::UiSystem& ui = t.engine.system<engine::UiSystem>();
};
}  // namespace

TEST_F(ButtonTest, ClickCallsRegisteredOperationsByNameWithArguments) {
    std::vector<int> order;
    // Records the total at the moment it runs; 5 shows that the content binding had already added
    // its number.
    button.onClick.addListener([&] { order.push_back(counter.total); });
    EXPECT_EQ(ui.press({150, 150}), &button);  // on the label, inside the button
    EXPECT_EQ(counter.total, 5);
    EXPECT_EQ(counter.pings, 1);
    EXPECT_EQ(counter.said, "hello");
    EXPECT_EQ(order, std::vector<int>{5});  // code listeners after the content bindings
    EXPECT_EQ(t.errors(), 0) << t.logText();
}

TEST_F(ButtonTest, NothingHappensWhenNotInteractableOrMissed) {
    button.interactable = false;
    // The same point that hits in the test above, so only the flag can be what stops the click.
    ui.press({150, 150});
    button.interactable = true;
    ui.press({50, 50});  // below-left of the button
    EXPECT_EQ(counter.total, 0);
    EXPECT_EQ(t.errors(), 0);
}

TEST_F(ButtonTest, DestroyedTargetIsLoggedNotFollowed) {
    // The reference counter must not be used after this; the log is the only thing checked.
    t.engine.destroy(counter.gameObject());
    t.frames(1);
    ui.press({150, 150});
    EXPECT_EQ(t.log().count(engine::LogLevel::Error, "Button 'Add' onClick[0]: the target is missing"), 1);
}

TEST_F(ButtonTest, ClonesKeepTheirBindingsPointingInsideTheClone) {
    auto& copy = t.engine.clone(root);
    auto& copyButton = *copy.childByName("Add")->getComponent<engine::Button>();
    auto& copyCounter = *copy.childByName("Counter")->getComponent<ClickCounter>();
    // Clicks directly, so the result does not depend on which of the two buttons a screen point
    // would hit.
    copyButton.click();
    EXPECT_EQ(copyCounter.total, 5);
    // The original stays at 0, which shows that the clone's binding was not left pointing at the
    // original's counter.
    EXPECT_EQ(counter.total, 0);
}

TEST_F(ButtonTest, BindingWithoutAnOperationIsAContentError) {
    // The process id keeps test processes running side by side out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("lobshot-ui-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "templates");
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before the engine below reads them.
    std::ofstream(dir / "build.json") << R"({"scenes": []})";
    std::ofstream(dir / "templates/bad.json") << R"({"name": "X", "components": [{"type": "Button", "onClick": [{"target": "@X"}]}]})";
    testing_support::TestEngine bad(1, dir);
    // Catches by hand instead of using EXPECT_THROW because the message matters too: it must name
    // the failing entry by index and the key it lacks.
    try {
        bad.engine.instantiate("templates/bad.json");
        ADD_FAILURE() << "expected a content error";
    } catch (const engine::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("onClick[0]"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("needs a \"method\""), std::string::npos) << e.what();
    }
    std::filesystem::remove_all(dir);
}
