#include "platform/core/Scene.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

#include <algorithm>

namespace platform {

Scene::Scene(World& world, std::string name) : _world(world), _name(std::move(name)) {}

Scene::~Scene() = default;

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    std::unique_ptr<GameObject> object(new GameObject(std::move(name), *this, parent));
    GameObject& created = *object;
    if (parent != nullptr) {
        parent->AttachChild(std::move(object));
    } else {
        AttachRoot(std::move(object));
    }
    _world.MarkOrderDirty();
    // Made in a scene that unloads, or under an object marked for destruction:
    // it is born destroyed and goes with the rest.
    if (_unloading || (parent != nullptr && !parent->IsAlive())) {
        created.MarkDestroyedRecursive();
        if (parent == nullptr) {
            _world.QueueDestroy(created);
        }
    }
    return created;
}

void Scene::Spawn(GameObject& root) {
    root.MarkSpawned();
    root.RefreshTree();
}

GameObject& Scene::SpawnObject(std::string name, GameObject* parent) {
    GameObject& object = CreateObject(std::move(name), parent);
    if (parent == nullptr || parent->IsSpawned()) {
        Spawn(object);
    }
    return object;
}

GameObject* Scene::Find(std::string_view name) const {
    GameObject* found = nullptr;
    for (const auto& root : _roots) {
        if (root == nullptr) {
            continue;  // freed while the scene unloads
        }
        root->VisitTree([&](GameObject& object) {
            if (found == nullptr && object.IsAlive() && object.Name() == name) {
                found = &object;
            }
        });
        if (found != nullptr) {
            break;
        }
    }
    return found;
}

void Scene::AttachRoot(std::unique_ptr<GameObject> root) {
    root->_parent = nullptr;
    root->SetSceneRecursive(*this);
    _roots.push_back(std::move(root));
}

std::unique_ptr<GameObject> Scene::DetachRoot(GameObject& root) {
    const auto from = _roots.begin() + static_cast<std::ptrdiff_t>(_unloading ? _firstKeptRoot : 0);
    const auto found = std::find_if(from, _roots.end(), [&](const auto& owned) { return owned.get() == &root; });
    std::unique_ptr<GameObject> detached = std::move(*found);
    if (!_unloading) {
        _roots.erase(found);
        return detached;
    }
    // An unloading scene frees every root in one flush, in list order. Erasing
    // each from the front would shift the whole list every time, so the slot
    // is left empty instead, the search starts past the empty front, and the
    // list is cleared when its last root has gone.
    while (_firstKeptRoot < _roots.size() && _roots[_firstKeptRoot] == nullptr) {
        ++_firstKeptRoot;
    }
    if (++_emptiedRoots == _roots.size()) {
        _roots.clear();
        _emptiedRoots = 0;
        _firstKeptRoot = 0;
    }
    return detached;
}

}  // namespace platform
