#pragma once

#include "platform/content/BuildContext.h"
#include "platform/content/PreparedContent.h"

#include <span>
#include <vector>

namespace platform {

class Component;
class GameObject;
class Scene;

// What one build made: its top-level objects and every authored component (not
// the transforms), in object order, ready to be injected and spawned. The
// pointers are for the caller's next steps; keep handles past this call.
struct Build {
    std::vector<GameObject*> roots;
    std::vector<Component*> components;
};

// Makes objects from prepared content: first every object and component of the
// unit (template instances included), then every field value, so references
// may point forward. Objects are built inert: nothing is spawned.
class ContentBuilder {
public:
    // Builds `unit` into `scene` under `parent` (null: as roots). If anything
    // throws, what was built is destroyed and the exception propagates.
    static Build BuildUnit(const PreparedUnit& unit, Scene& scene, GameObject* parent);

private:
    static void Create(const PreparedUnit& unit, Scene& scene, GameObject* parent, std::span<GameObject*> objects,
                       std::span<Component*> components);
    static void CreateObject(const PreparedObject& prepared, Scene& scene, GameObject* parent,
                             std::span<GameObject*> objects, std::span<Component*> components);
    static void CreateInstance(const PreparedInstance& instance, Scene& scene, GameObject* parent,
                               std::span<GameObject*> objects, std::span<Component*> components);
    static void Apply(const PreparedUnit& unit, const BuildContext& context);
};

}  // namespace platform
