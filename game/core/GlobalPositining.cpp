/*
 * Keeps one taken flag for each shared spot and grows the flag list on demand, so reading or
 * setting an index beyond it stays within bounds.
 */
#include "game/core/GlobalPositining.h"

#include "engine/content/ComponentRegistry.h"

LOBSHOT_REGISTER(GlobalPositining, "GlobalPositining").field("Positions", &GlobalPositining::Positions);

void GlobalPositining::start() {
    inst() = this;
    // One flag per spot even when the scene lists fewer.
    if (IsResurvedPositions.size() < Positions.size()) IsResurvedPositions.resize(Positions.size(), false);
}

void GlobalPositining::SetResurvedPosition(int Position_Index, bool status) {
    if (Position_Index < 0) return;
    // Marking index 5 with 3 flags grows the list to 6; spots 3 and 4 start out free.
    if (static_cast<std::size_t>(Position_Index) >= IsResurvedPositions.size()) IsResurvedPositions.resize(Position_Index + 1, false);
    IsResurvedPositions[Position_Index] = status;
}

bool GlobalPositining::GetResurvedPositions(int Position_Index) const {
    return Position_Index >= 0 && static_cast<std::size_t>(Position_Index) < IsResurvedPositions.size() &&
           IsResurvedPositions[Position_Index];
}
