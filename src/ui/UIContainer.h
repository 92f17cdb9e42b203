#pragma once

#include "ui/UIEvent.h"

#include "platform/core/Component.h"

namespace Implementations::UI {

// The object screens are parented into: the persistent one for the whole
// run, or a level scene's. Its transform is the screens' parent; OnReleased
// is raised every time the component is disabled, which includes its
// scene being unloaded.
class UIContainer final : public platform::Component {
public:
    UIEvent<>& OnReleased() { return _onReleased; }

    // Subscribers run inside the call, while the container (and, when its
    // scene is going, the screens in it) are already being destroyed.
    void OnDisable() override { _onReleased.Raise(); }

private:
    UIEvent<> _onReleased;
};

}  // namespace Implementations::UI
