#pragma once

#include "ui/UIContainer.h"

#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace Implementations::UI {

class UIManager;

// Registers a level scene's screen container with the screen manager when
// the scene is injected; the level's per-level screens then live in it.
class UIContainerProvider final : public platform::Component {
public:
    static void Describe(platform::TypeSchema<UIContainerProvider>& schema) {
        schema.Field("_uiContainer", &UIContainerProvider::_uiContainer);
    }

    void Construct(UIManager& uiManager);

private:
    platform::Handle<UIContainer> _uiContainer;
};

}  // namespace Implementations::UI
