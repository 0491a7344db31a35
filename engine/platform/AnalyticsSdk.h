#pragma once

namespace engine {

// The analytics SDK as the game uses it.
class AnalyticsSdk {
public:
    virtual ~AnalyticsSdk() = default;
};

}  // namespace engine
