/*
 * Reports widgets that lack authored parts, either by walking an object tree and collecting every
 * gap or, during play, through a log that speaks once.
 */
#include "ui/AuthoredParts.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace Implementations::UI {

std::vector<std::string> FindMissingParts(platform::GameObject& root) {
    std::vector<std::string> found;
    root.VisitTree([&](platform::GameObject& object) {
        for (const auto& component : object.Components()) {
            // IAuthoredParts is not derived from Component, so this casts across to it and gives
            // null for components that are not such widgets.
            const auto* widget = dynamic_cast<const IAuthoredParts*>(component.get());
            if (widget == nullptr) {
                continue;
            }
            std::vector<std::string> missing;
            widget->CollectMissingParts(missing);
            for (const std::string& part : missing) {
                found.push_back(component->DebugName() + ": " + part);
            }
        }
    });
    return found;
}

void MissingPartLog::Report(const platform::Component& widget, std::string_view problem) {
    if (_reported) {
        return;
    }
    // The flag belongs to the log, not to the problem, so a second, different problem stays
    // unlogged too.
    _reported = true;
    platform::LogWarning("{} skips its update: {}", widget.DebugName(), problem);
}

}  // namespace Implementations::UI
