#pragma once

#include "game/AnalyticsService.h"

#include "platform/content/TypeSchema.h"
#include "platform/di/Installer.h"

namespace Services::Analytics {

// Builds the analytics service over its authored handler list (empty in the
// game) and binds it, under AnalyticsService and IAnalyticsService, as a given
// instance that the container owns.
class AnalyticsServiceInstaller final : public platform::Installer {
public:
    AnalyticsServiceInstaller() = default;
    explicit AnalyticsServiceInstaller(AnalyticsService::HandlerList analyticsHandlers);

    static void Describe(platform::TypeSchema<AnalyticsServiceInstaller>& schema) {
        schema.Field("_analyticsHandlers", &AnalyticsServiceInstaller::_analyticsHandlers);
    }

    // Builds the service at once, which initialises the handlers in list order.
    // The handlers move into the service, so a second install binds a service
    // without them (and the duplicate binding is an error at resolve time).
    void InstallBindings() override;

private:
    AnalyticsService::HandlerList _analyticsHandlers;
};

}  // namespace Services::Analytics
