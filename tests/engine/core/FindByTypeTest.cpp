// Finds by type answer from lists kept as components come and go; the answers must stay those of
// a search of every object in object order, where only an object's first component of a type
// counts for the single find.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TestEngine.h"

namespace {
struct Part : engine::Component {};
struct Wheel : Part {};
struct Other : engine::Component {};
struct Listener {
    virtual ~Listener() = default;
    int heard = 0;
};
// Component not first among the bases: a cast to it or from it moves the pointer.
struct Ear : Listener, Wheel {};

template <class T> std::vector<std::string> owners(const std::vector<T*>& found) {
    std::vector<std::string> out;
    for (auto* c : found) out.push_back(c->gameObject().name());
    return out;
}
using Names = std::vector<std::string>;

// Asks the finds while its object is torn down; the answers outlive it.
struct Probe : engine::Component {
    Part** first = nullptr;
    Names* all = nullptr;
    void onDestroy() override {
        *first = engine().findObjectOfType<Part>();
        *all = owners(engine().findObjectsOfType<Part>());
    }
};
}  // namespace

TEST(FindByTypeTest, FindsFollowComponentsThatComeAndGo) {
    testing_support::TestEngine t;
    auto& e = t.engine;
    auto& a = e.createObject("A");
    auto& b = e.createObject("B");
    b.addComponent<Wheel>();
    EXPECT_EQ(owners(e.findObjectsOfType<Part>()), Names{"B"});

    // Added to an older object, it is found before the newer ones.
    auto& aPart = a.addComponent<Part>();
    auto& c = e.createObject("C");
    c.addComponent<Other>();
    c.addComponent<Wheel>();
    EXPECT_EQ(owners(e.findObjectsOfType<Part>()), (Names{"A", "B", "C"}));
    EXPECT_EQ(owners(e.findObjectsOfType<Wheel>()), (Names{"B", "C"}));
    EXPECT_EQ(&e.findObjectOfType<Part>()->gameObject(), &a);

    // A disabled first component hides its object from the single find, not its second one.
    auto& aWheel = a.addComponent<Wheel>();
    aPart.setEnabled(false);
    EXPECT_EQ(&e.findObjectOfType<Part>()->gameObject(), &b);
    EXPECT_EQ(owners(e.findObjectsOfType<Part>()), (Names{"A", "B", "C"}));
    EXPECT_EQ(e.findObjectOfType<Part>(true), &aPart);

    // Destroyed components and objects leave the lists at the end of the frame.
    e.destroy(*b.getComponent<Wheel>());
    e.destroy(aPart);
    t.frames(1);
    EXPECT_EQ(e.findObjectOfType<Part>(), &aWheel);
    EXPECT_EQ(owners(e.findObjectsOfType<Wheel>()), (Names{"A", "C"}));
    e.destroy(c);
    t.frames(1);
    EXPECT_EQ(owners(e.findObjectsOfType<Part>()), Names{"A"});
    EXPECT_EQ(e.findObjectOfType<Other>(), nullptr);
    // An inactive object is found only when asked for.
    a.setActive(false);
    EXPECT_EQ(e.findObjectOfType<Wheel>(), nullptr);
    EXPECT_EQ(e.findObjectOfType<Wheel>(true), &aWheel);
}

// Mid-teardown the finds see what still stands: the object's first part is gone, its second is
// next in line, and the newer object comes after it.
TEST(FindByTypeTest, FindsDuringATeardownSeeWhatStillStands) {
    testing_support::TestEngine t;
    auto& e = t.engine;
    auto& root = e.createObject("Root");
    auto& x = e.createObject("X", &root.transform());
    x.addComponent<Part>();
    auto& probe = x.addComponent<Probe>();
    const Part* second = &x.addComponent<Wheel>();
    e.createObject("Later").addComponent<Part>();
    Part* first = nullptr;
    Names all;
    probe.first = &first;
    probe.all = &all;
    e.destroy(root);
    t.frames(1);
    EXPECT_EQ(first, second);
    EXPECT_EQ(all, (Names{"X", "Later"}));
    EXPECT_EQ(owners(e.findObjectsOfType<Part>()), Names{"Later"});
}

// A find by type remembers per concrete type what it is; the answers stay those of dynamic_cast,
// the pointer moved to the base asked for.
TEST(FindByTypeTest, GetComponentAnswersAlikeWhenAskedAgain) {
    testing_support::TestEngine t;
    auto& g = t.engine.createObject("G");
    auto& other = g.addComponent<Other>();
    auto& ear = g.addComponent<Ear>();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first asked" : "asked again");
        EXPECT_EQ(g.getComponent<Part>(), static_cast<Part*>(&ear));
        EXPECT_EQ(g.getComponent<Ear>(), &ear);
        EXPECT_EQ(g.getComponent<Listener>(), static_cast<Listener*>(&ear));
        EXPECT_EQ(g.getComponent<engine::Component>(), static_cast<engine::Component*>(&g.transform()));
        EXPECT_EQ(g.getComponent<Other>(), &other);
        EXPECT_EQ(g.getComponents<Wheel>(), std::vector<Wheel*>{&ear});
        EXPECT_EQ(t.engine.createObject("Bare").getComponent<Part>(), nullptr);
    }
}
