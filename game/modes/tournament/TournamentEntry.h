#pragma once
#include <string>

#include "engine/core/Component.h"

namespace RallexAsset {

// The way onto the tournament court from the play screen: its button shows once the player has
// come far enough in the game, and leads to the court.
class TournamentEntry : public engine::Component {
public:
    int fromLevel = 19;  // the level number from which the button shows
    std::string courtScene = "Tournament";

    void start() override;
    void Enter();

    // Whether the tournament is open at this level number.
    bool open() const;
};

}  // namespace RallexAsset
