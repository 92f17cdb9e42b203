/*
 * Binds the screen manager and the screen table it needs, the table coming from the constructor or
 * from the asset reference.
 */
#include "flow/UIManagerInstaller.h"

#include "ui/UIConfig.h"
#include "ui/UIManager.h"

#include "assets/AssetsManager.h"

#include "platform/content/ContentLibrary.h"
#include "platform/core/Log.h"
#include "platform/di/Container.h"

#include <utility>

namespace Implementations::UI {
UIManagerInstaller::UIManagerInstaller(std::shared_ptr<UIConfig> uiConfig) : _config(std::move(uiConfig)) {}

UIManagerInstaller::~UIManagerInstaller() = default;

void UIManagerInstaller::InstallBindings() {
    platform::Container& container = GetContainer();
    // A table given in code wins over the authored reference, and one loaded earlier is reused.
    if (_config == nullptr && !_uiConfig.Empty()) {
        // The library keeps the asset for its whole life; this holds it too.
        _config = container.Resolve<platform::ContentLibrary>().LoadConfig<UIConfig>(_uiConfig.guid);
    }
    container.BindSingle<UIManager>();
    if (_config == nullptr) {
        platform::LogWarning("UIManagerInstaller has no _uiConfig: UIManager cannot be made until a UIConfig is "
                             "bound; author the GUID of the UIConfig asset");
        return;
    }
    // Passes the table by reference, unlike the owned copy ProgressionManagerInstaller makes, so
    // the table has to outlive the container's use of it.
    container.BindInstance<UIConfig>(*_config);
}

}  // namespace Implementations::UI
