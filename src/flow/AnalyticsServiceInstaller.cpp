#include "flow/AnalyticsServiceInstaller.h"


#include <memory>
#include <utility>

namespace Services::Analytics {
AnalyticsServiceInstaller::AnalyticsServiceInstaller(
    AnalyticsService::HandlerList analyticsHandlers)
    : _analyticsHandlers(std::move(analyticsHandlers)) {}

void AnalyticsServiceInstaller::InstallBindings() {
    // The service owns the handlers from here: the installer may go with its
    // scene while the service lives on in the container.
    GetContainer().BindInstance<AnalyticsService, IAnalyticsService>(
        std::make_unique<AnalyticsService>(std::move(_analyticsHandlers)));
}

}  // namespace Services::Analytics
