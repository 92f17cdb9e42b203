#include "game/AnalyticsServiceInstaller.h"

#include "platform/di/InjectorRegistry.h"

#include <memory>
#include <utility>

namespace Services::Analytics {
namespace {

// The composition root holds installers through their base; registering here
// lets the container reach this one. This file is always linked when the type
// is used at all, since it holds the class's virtual table.
[[maybe_unused]] const auto Registered =
    platform::InjectorRegistry::Shared().RegisterInjectable<AnalyticsServiceInstaller>();

}  // namespace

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
