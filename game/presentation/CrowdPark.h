#pragma once
#include <deque>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// Spectators kept from one stand to the next, and so across level changes: a stand seats the
// spectators of a row that outlives scene loads, so a new level neither builds a crowd nor tears
// one down. A row is lent to one stand at a time; its spectators not on a seat are switched off.
class CrowdPark {
public:
    struct Row {
        std::string spectator;  // the template its spectators are made from
        engine::Ref<engine::GameObject> holder;
        bool lent = false;
    };
    // A free row of `spectator`s placed over `stand` (made when none is free). Stands do not move,
    // so the row is placed once.
    static Row& lend(const std::string& spectator, const engine::Transform& stand);
    static void giveBack(Row& row) { row.lent = false; }

private:
    static std::deque<Row>& rows();  // a deque: a row lent out stays put when another is made
};
