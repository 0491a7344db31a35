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

template <class T> std::vector<std::string> owners(const std::vector<T*>& found) {
    std::vector<std::string> out;
    for (auto* c : found) out.push_back(c->gameObject().name());
    return out;
}
using Names = std::vector<std::string>;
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
