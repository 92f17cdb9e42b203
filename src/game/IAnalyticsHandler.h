#pragma once

#include "platform/kits/analytics/AnalyticsValue.h"

#include <string_view>

namespace Services::Analytics {

// An event's parameters by name.
using AnalyticsParameters = platform::AnalyticsProperties;

// One destination of the generic analytics events that AnalyticsService fans out.
class IAnalyticsHandler {
public:
    virtual ~IAnalyticsHandler() = default;

    // Called once, when the service over this handler is built.
    virtual void Initialize() = 0;
    virtual void HandleEvent(std::string_view eventName, const AnalyticsParameters& parameters) = 0;
};

}  // namespace Services::Analytics
