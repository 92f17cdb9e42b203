/*
 * Takes over the handlers, prepares them once and then passes each event to them in list order.
 */
#include "game/AnalyticsService.h"

#include <stdexcept>
#include <utility>

namespace Services::Analytics {

AnalyticsService::AnalyticsService(HandlerList analyticsHandlers)
    : _analyticsHandlers(std::move(analyticsHandlers)) {
    // Checking and initializing share one pass, so an empty third entry throws after the first two
    // handlers were initialized.
    for (const auto& handler : _analyticsHandlers) {
        if (handler == nullptr) {
            throw std::invalid_argument(
                "AnalyticsService was given an empty handler entry; remove it from the list");
        }
        handler->Initialize();
    }
}

void AnalyticsService::SendEvent(std::string_view eventName,
                                 const AnalyticsParameters& parameters) {
    for (const auto& handler : _analyticsHandlers) {
        handler->HandleEvent(eventName, parameters);
    }
}

}  // namespace Services::Analytics
