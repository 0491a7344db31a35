/*
 * Reports game progress to the platform's analytics SDK. awake registers the first instance, start
 * brings the SDK up and reports the launch, and later reports go through the same send helper.
 */
#include "game/services/AnalyticsManager.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/platform/AnalyticsSdk.h"

using engine::ProgressionStatus;

namespace {
// Without an SDK (analytics switched off) every report is dropped.
void send(ProgressionStatus status, const std::string& name) {
    if (auto& sdk = engine::Engine::current().platform().analytics) sdk->progressionEvent(status, name);
}
}  // namespace

void AnalyticsManager::awake() {
    // The check keeps a second copy from taking over the registration.
    if (instance()) {
        engine::Debug::logWarning("AnalyticsManager: a second instance exists; the first one stays registered");
        return;
    }
    instance() = this;
}

void AnalyticsManager::start() {
    // initialize comes before the first event, so the launch is reported to an SDK that has been
    // started.
    if (auto& sdk = engine().platform().analytics) sdk->initialize();
    send(ProgressionStatus::Start, "Game Launched");
}

void AnalyticsManager::ReportEventComplete(std::string eventName) { send(ProgressionStatus::Complete, eventName); }

void AnalyticsManager::ReportEventFail(std::string eventName) { send(ProgressionStatus::Fail, eventName); }

LOBSHOT_REGISTER(AnalyticsManager, "AnalyticsManager")
    .method("ReportEventComplete", &AnalyticsManager::ReportEventComplete)
    .method("ReportEventFail", &AnalyticsManager::ReportEventFail);
