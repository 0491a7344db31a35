#pragma once
#include <string>

// What the shop shows under a mannequin.
struct Character {
    std::string name;
    int price = 0;  // diamonds
};
