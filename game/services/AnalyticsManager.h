#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

// Starts the analytics SDK and reports progression events; the game itself reports only its
// launch, the two Report operations are there for scene bindings.
class AnalyticsManager : public engine::Component {
public:
    LOBSHOT_STATIC(engine::Ref<AnalyticsManager>, instance)

    void awake() override;
    void start() override;

    void ReportEventComplete(std::string eventName);
    void ReportEventFail(std::string eventName);
};
