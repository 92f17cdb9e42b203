#pragma once

#include "platform/core/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class GameObject;
class World;

// A loaded scene: an ordered list of root objects that the frame loop visits
// in authored order. Scenes are visited in the order they were loaded. Handles
// to a scene read as null from the moment it starts to unload.
class Scene final : public Object {
public:
    Scene(World& world, std::string name);
    ~Scene() override;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    std::string DebugName() const override { return "scene " + _name; }
    World& GetWorld() const { return _world; }
    bool IsUnloading() const { return _unloading; }

    // Builds an inert object (a root, or a child of `parent`); Spawn brings it
    // to life. In a scene that is unloading, or under an object marked for
    // destruction, the object is marked for destruction at once.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // Brings a built tree to life: Awake and OnEnable for its active components,
    // depth-first in authored order; Start follows at the next frame.
    void Spawn(GameObject& root);
    // CreateObject + Spawn, for objects made in code.
    GameObject& SpawnObject(std::string name, GameObject* parent = nullptr);

    std::size_t RootCount() const { return _roots.size(); }
    GameObject& Root(std::size_t index) const { return *_roots.at(index); }
    // The first object with that name, searching depth-first; null when none.
    GameObject* Find(std::string_view name) const;

private:
    friend class GameObject;
    friend class World;

    void AttachRoot(std::unique_ptr<GameObject> root);
    std::unique_ptr<GameObject> DetachRoot(GameObject& root);

    World& _world;
    std::string _name;
    bool _unloading = false;
    // While unloading, freed roots leave empty slots until the last one goes.
    std::vector<std::unique_ptr<GameObject>> _roots;
    std::size_t _emptiedRoots = 0;
    std::size_t _firstKeptRoot = 0;
};

}  // namespace platform
