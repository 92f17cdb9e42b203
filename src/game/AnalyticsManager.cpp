/*
 * Routes level starts and finishes to the analytics kit and generic events to the analytics
 * service. Construct must run first, since the reporting methods go straight through the pointers
 * it stores, and both targets must outlive this object.
 */
#include "game/AnalyticsManager.h"

#include "platform/core/Log.h"

namespace Implementations::Game {

void AnalyticsManager::Construct(Services::Analytics::IAnalyticsService& analyticsService,
                                 platform::AnalyticsKit& analyticsKit) {
    _analyticsService = &analyticsService;
    _analyticsKit = &analyticsKit;
}

void AnalyticsManager::StartLevel(std::string_view levelName) {
    platform::LogInfo("Level started {}", levelName);
    _analyticsKit->GameStarted(levelName);
}

void AnalyticsManager::FinishLevel(std::string_view levelName, bool result) {
    // The words are spelled out here, so their capitals do not depend on how the logger prints a
    // bool.
    platform::LogInfo("Level finished {}, result {}", levelName, result ? "True" : "False");
    _analyticsKit->GameFinished(result, 0, levelName, {});
}

void AnalyticsManager::SendEvent(std::string_view eventName,
                                 const Services::Analytics::AnalyticsParameters& parameters) {
    _analyticsService->SendEvent(eventName, parameters);
}

}  // namespace Implementations::Game
