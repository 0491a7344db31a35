#pragma once
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace engine {
class GameObject;
}

// The aim arc's dots kept across level changes: a dotted line borrows a row of them that outlives
// scene loads, so a new level neither builds the dots nor tears them down. A dot comes back out of
// the row as it was made, switched on where it was made, so the physics world meets the same
// colliders in the same places and order as it would meet new ones.
class DotPark {
public:
    struct Dot {
        engine::Ref<engine::GameObject> object;
        engine::MaterialPtr look, markerLook;  // what it was made with
    };
    struct Row {
        std::string dot;  // the template its dots are made from
        engine::Ref<engine::GameObject> holder, dots;
        std::vector<Dot> made;
        engine::Vec3 madeAt{0}, madeScale{1};
        engine::Quat madeTurn{1, 0, 0, 0};
        bool lent = false;
    };
    // A free row of `count` dots from `dot`, all on (made when none is free), in the order made.
    static Row& lend(const std::string& dot, int count);
    // Switches the row's dots off, each marker before its dot (the order a teardown takes them).
    static void giveBack(Row& row);

private:
    static void takeOut(Row& row, int count);
    static std::deque<Row>& rows();  // a deque: a row lent out stays put when another is made
};
