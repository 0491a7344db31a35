#pragma once

namespace engine {

// The advertising mediation SDK as the game uses it.
class AdsSdk {
public:
    virtual ~AdsSdk() = default;
};

}  // namespace engine
