#pragma once
#include <string>

namespace engine {

enum class ProgressionStatus { Start, Complete, Fail };

// "start", "complete", "fail".
const char* progressionStatusName(ProgressionStatus status);

// The analytics SDK as the game uses it.
class AnalyticsSdk {
public:
    virtual ~AnalyticsSdk() = default;
    virtual void initialize() = 0;
    virtual void progressionEvent(ProgressionStatus status, const std::string& name) = 0;
};

}  // namespace engine
