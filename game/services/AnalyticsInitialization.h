#pragma once
#include "engine/core/Component.h"

// A marker component some scenes carry; it has no fields and does nothing.
class AnalyticsInitialization : public engine::Component {};
