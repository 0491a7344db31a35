#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Store;
}

// What a prize of the prize room pays: coins to the purse, diamonds, keys into the key holder.
class Prize : public engine::Component {
public:
    int coins = 0;
    int diamonds = 0;
    int keys = 0;
    std::string caption;  // shown under the prize in the reveal window

    static constexpr std::size_t kKeyHolderSize = 3;  // the saved holder the keys go into

    // Adds this prize to the saved purses (the caller batches it with its own marks).
    void PayInto(engine::Store& store) const;
};
