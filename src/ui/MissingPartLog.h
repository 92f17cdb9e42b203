#pragma once

#include <string_view>

namespace platform {
class Component;
}  // namespace platform

namespace Implementations::UI {

// What a display widget does with a missing authored part while playing:
// content validation names every such part before the game runs (each
// widget's CheckContent); should one get through, the widget skips the
// update that needs it and says so once, so a broken bar does not flood the
// log once per signal.
class MissingPartLog {
public:
    // Logs "<object> (<type>) skips its update: <problem>" the first time only.
    void Report(const platform::Component& widget, std::string_view problem);
    bool Reported() const { return _reported; }

private:
    bool _reported = false;
};

}  // namespace Implementations::UI
