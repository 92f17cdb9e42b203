/*
 * Logs the first problem a widget reports and drops the later ones, even those with a different
 * text.
 */
#include "ui/MissingPartLog.h"

#include "platform/core/Component.h"
#include "platform/core/Log.h"

namespace Implementations::UI {

void MissingPartLog::Report(const platform::Component& widget, std::string_view problem) {
    if (_reported) {
        return;
    }
    _reported = true;
    platform::LogWarning("{} skips its update: {}", widget.DebugName(), problem);
}

}  // namespace Implementations::UI
