#pragma once

#include "game/IAnalyticsHandler.h"
#include "game/IAnalyticsService.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Services::Analytics {

// Fans each event out to a fixed list of handlers, which it owns.
class AnalyticsService final : public IAnalyticsService {
public:
    using HandlerList = std::vector<std::unique_ptr<IAnalyticsHandler>>;

    // Takes the handlers and calls Initialize on each, first to last. An
    // exception from one stops there and leaves no service.
    explicit AnalyticsService(HandlerList analyticsHandlers);

    // HandleEvent on each handler, first to last; an exception from one reaches
    // the caller and the handlers after it miss the event.
    void SendEvent(std::string_view eventName, const AnalyticsParameters& parameters) override;

private:
    HandlerList _analyticsHandlers;
};

}  // namespace Services::Analytics
