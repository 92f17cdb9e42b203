#pragma once

#include "platform/core/Handle.h"
#include "platform/core/Scene.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Container;
struct Build;

// Which container injects a loaded scene: its own (a child of the project
// container, gone with the scene), or the project container itself, for the
// boot scene whose composition root installs the game's services there.
enum class SceneInjection { SceneContainer, ProjectContainer };

// The loaded scenes by GUID and the container that injects each one's objects.
class SceneContainers {
public:
    explicit SceneContainers(Container& project);
    ~SceneContainers();

    // A container for a scene about to be built: a new child of the project
    // container, or null when the project container injects it.
    std::unique_ptr<Container> MakeContainer(SceneInjection injection) const;
    // Records a built scene with the container MakeContainer gave for it.
    void Add(std::string guid, Scene& scene, std::unique_ptr<Container> container);
    // The container that injects objects of `scene`.
    Container& ContainerFor(const Scene& scene) const;
    // The scene loaded last from that GUID while it is not unloading; null otherwise.
    Scene* FindLoaded(std::string_view guid) const;
    // Drops the records (and containers) of scenes that are gone.
    void ForgetGone();

private:
    struct Loaded {
        std::string guid;
        Handle<Scene> scene;
        std::unique_ptr<Container> container;  // null when the project container injects it
    };

    Container& _project;
    std::vector<Loaded> _scenes;
};

// A component whose injection binds what the rest of its scene takes: the
// composition root's installers, a level's one vehicle. Its build injects it
// before every other component, wherever it stands in the file.
class BindingComponent {
public:
    virtual ~BindingComponent() = default;
};

// Injects every component of a build from `container` (inactive objects
// included) before anything of it wakes, so Awake and OnEnable already find
// their collaborators: the binding components first, then the rest, each in
// build order.
void InjectBuild(Container& container, const Build& build);

}  // namespace platform
