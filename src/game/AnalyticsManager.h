#pragma once

#include "game/IAnalyticsService.h"

#include "platform/kits/analytics/AnalyticsKit.h"

#include <string_view>

namespace Implementations::Game {

// Reports the start and the finish of each level to the publisher's analytics
// kit, with a log line for each; generic events go to the analytics service.
class AnalyticsManager {
public:
    void Construct(Services::Analytics::IAnalyticsService& analyticsService,
                   platform::AnalyticsKit& analyticsKit);

    // Logs "Level started <name>" and sends the kit's game-started event.
    void StartLevel(std::string_view levelName);
    // Logs "Level finished <name>, result True|False" and sends the kit's
    // game-finished event with score 0 and no extra properties.
    void FinishLevel(std::string_view levelName, bool result);
    // Forwards to the analytics service, which runs its handlers in order.
    void SendEvent(std::string_view eventName,
                   const Services::Analytics::AnalyticsParameters& parameters);

private:
    Services::Analytics::IAnalyticsService* _analyticsService = nullptr;
    platform::AnalyticsKit* _analyticsKit = nullptr;
};

}  // namespace Implementations::Game
