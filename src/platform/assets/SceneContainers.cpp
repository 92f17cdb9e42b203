/*
 * Keeps a list of loaded scenes, each with a handle and optionally a child container, and answers
 * which container injects a scene's objects. A scene being built gets its container from
 * MakeContainer, InjectBuild fills its components, and Add records the pair. ForgetGone later
 * drops entries whose handle is dead, which destroys their containers too.
 */
#include "platform/assets/SceneContainers.h"

#include "platform/content/ContentBuilder.h"
#include "platform/core/Component.h"
#include "platform/di/Container.h"

#include <algorithm>

namespace platform {

SceneContainers::SceneContainers(Container& project) : _project(project) {}

SceneContainers::~SceneContainers() = default;

std::unique_ptr<Container> SceneContainers::MakeContainer(SceneInjection injection) const {
    return injection == SceneInjection::SceneContainer ? std::make_unique<Container>(&_project) : nullptr;
}

void SceneContainers::Add(std::string guid, Scene& scene, std::unique_ptr<Container> container) {
    _scenes.push_back({std::move(guid), Handle<Scene>(scene), std::move(container)});
}

// A scene that is not recorded yet, or was recorded with a null container, falls through to the
// project container.
Container& SceneContainers::ContainerFor(const Scene& scene) const {
    for (const Loaded& loaded : _scenes) {
        if (loaded.scene.get() == &scene && loaded.container) {
            return *loaded.container;
        }
    }
    return _project;
}

Scene* SceneContainers::FindLoaded(std::string_view guid) const {
    // Searches backwards because one GUID can be recorded more than once; the newest live record
    // wins.
    const auto found = std::find_if(_scenes.rbegin(), _scenes.rend(),
                                    [&](const Loaded& loaded) { return loaded.guid == guid && loaded.scene.alive(); });
    return found != _scenes.rend() ? found->scene.get() : nullptr;
}

void SceneContainers::ForgetGone() {
    std::erase_if(_scenes, [](const Loaded& loaded) { return !loaded.scene.alive(); });
}

void InjectBuild(Container& container, const Build& build) {
    const auto binds = [](const Component* component) {
        return dynamic_cast<const BindingComponent*>(component) != nullptr;
    };
    // Two passes keep build order within each group: A, binding B, C is injected as B, A, C.
    for (Component* component : build.components) {
        if (binds(component)) {
            container.InjectDynamic(*component);
        }
    }
    for (Component* component : build.components) {
        if (!binds(component)) {
            container.InjectDynamic(*component);
        }
    }
}

}  // namespace platform
