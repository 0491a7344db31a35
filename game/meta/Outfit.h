#pragma once
#include <optional>
#include <string>

#include "engine/render/Material.h"

// One look of a court character, a small content file loaded by name: "Player_" n for the
// player's looks, "Outfit_" n for the opponents'.
struct Outfit {
    int hatType = -1;  // the hat shown, -1 none
    bool glasses = false;
    bool female = false;  // shows the skirt and sets the hat a little forward
    int hairType = 0;     // the hair piece shown, -1 none
    engine::MaterialPtr skin, hatMat, shirt, pants, shoes, racket, hair;

    std::string name;  // the name it was loaded by, for messages

    // The outfit of that name; nothing when there is none. A broken file logs its error and
    // counts as missing.
    static std::optional<Outfit> Load(const std::string& name);
    static bool Exists(const std::string& name);
    static std::string PlayerName(int number) { return "Player_" + std::to_string(number); }
    // Opponent numbers keep counting with the matches played; they go round the looks there are.
    static std::string OpponentName(int number);
    static int Count(const std::string& prefix);
};
