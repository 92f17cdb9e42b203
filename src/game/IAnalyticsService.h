#pragma once

#include "game/IAnalyticsHandler.h"

#include <string_view>

namespace Services::Analytics {

// Sends a named event with its parameters to wherever analytics goes.
class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;

    virtual void SendEvent(std::string_view eventName, const AnalyticsParameters& parameters) = 0;
};

}  // namespace Services::Analytics
