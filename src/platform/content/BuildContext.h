#pragma once

#include <span>

namespace platform {

class Component;
class GameObject;

// The objects and components made so far by one build, by slot number (see
// PreparedContent.h); what references in decoded values point into.
struct BuildContext {
    std::span<GameObject* const> objects;
    std::span<Component* const> components;

    // The part of the tables that belongs to a template instance's block.
    BuildContext Block(std::size_t objectStart, std::size_t objectCount, std::size_t componentStart,
                       std::size_t componentCount) const {
        return {objects.subspan(objectStart, objectCount), components.subspan(componentStart, componentCount)};
    }
};

}  // namespace platform
