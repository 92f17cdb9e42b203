#pragma once

#include "route/ICutSceneState.h"

#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"
#include "platform/di/Container.h"
#include "platform/tasks/Task.h"

#include <memory>
#include <vector>

namespace Implementations::CutScenes {

// A scripted sequence of pauses and authored events, started by itself when
// authored so or by an authored event calling Activate.
class CutScenes final : public platform::Component {
public:
    static void Describe(platform::TypeSchema<CutScenes>& schema) {
        schema.Field("_cutSceneBehaviors", &CutScenes::_cutSceneBehaviors)
            .Field("_autoActivate", &CutScenes::_autoActivate)
            .Method("Activate", &CutScenes::Activate);
    }
    void CheckContent(platform::ContentChecks& checks) const;

    CutScenes() = default;
    // Owns its states, so it is never cloned.
    CutScenes(const CutScenes&) = delete;

    void Construct(platform::Container& diContainer) { _diContainer = &diContainer; }
    void Start() override;
    // One run of the states, one frame from now; nothing when this object is
    // not active in the scene (becoming active later does not help).
    void Activate();

    // Appends a state, as authoring does.
    void AddState(std::unique_ptr<ICutSceneState> state) { _cutSceneBehaviors.push_back(std::move(state)); }
    void SetAutoActivate(bool autoActivate) { _autoActivate = autoActivate; }

private:
    platform::Task Run();

    std::vector<std::unique_ptr<ICutSceneState>> _cutSceneBehaviors;
    bool _autoActivate = false;
    platform::Container* _diContainer = nullptr;
};

}  // namespace Implementations::CutScenes
