#pragma once

#include "ui/UIContainer.h"
#include "ui/UIScreen.h"

#include "assets/AddressableInstantiateContract.h"

#include "platform/content/TypeKey.h"
#include "platform/content/TypeSchema.h"

#include <map>
#include <typeindex>

namespace Implementations::UI {

// The authored screen table: the persistent container's template and, per
// screen class, the contract that instantiates its template. One instance
// serves the whole run.
class UIConfig {
public:
    using ScreenContract = Implementations::Assets::AddressableInstantiateContract<UIScreen>;
    using ContainerContract = Implementations::Assets::AddressableInstantiateContract<UIContainer>;

    static void Describe(platform::TypeSchema<UIConfig>& schema) {
        schema.Field("DontDestroyableUIContainerContract", &UIConfig::DontDestroyableUIContainerContract)
            .Field("UIScreens", &UIConfig::UIScreens);
    }

    ContainerContract DontDestroyableUIContainerContract;
    // Keyed by screen class; walked in the map's order (by class name).
    std::map<platform::TypeKey, ScreenContract> UIScreens;

    // The contract of the first entry, in the table's order, whose key is
    // exactly `screenClass`; null when none is.
    ScreenContract* FindContract(std::type_index screenClass);
};

}  // namespace Implementations::UI
