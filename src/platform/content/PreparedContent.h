#pragma once

#include "platform/content/TypeInfo.h"
#include "platform/math/MathTypes.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

// The prepared form of a scene or template: parsed and checked once, with
// every field decoded and every reference turned into a slot number, so that
// building it only creates objects and writes values.
//
// A build fills two tables: one slot per object and one per authored
// component, in depth-first object order. A template instance takes one
// contiguous block of both tables, so the template's own slot numbers only
// need its block's start added.
namespace platform {

struct PreparedUnit;

// What an authored id names: an object, or one component of it.
struct IdTarget {
    std::size_t object = 0;
    std::optional<std::size_t> component;
};

// An authored component slot and its type, as references see it.
struct ComponentSlot {
    std::size_t slot = 0;
    const TypeInfo* type = nullptr;
};

// The ids of a unit and what each object slot carries, for resolving references.
struct ReferenceTable {
    std::unordered_map<std::string, IdTarget> ids;
    std::vector<std::vector<ComponentSlot>> objectComponents;  // by object slot
};

struct PreparedComponent {
    const TypeInfo* type = nullptr;
    std::size_t slot = 0;
    bool enabled = true;
    std::vector<PreparedField> fields;
};

struct PreparedObject {
    static constexpr std::size_t NoParent = static_cast<std::size_t>(-1);

    std::size_t slot = 0;
    std::size_t parent = NoParent;  // an object slot of the same unit, or the build's parent
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 scale{1, 1, 1};
    std::vector<PreparedComponent> components;
};

// A field of a template's component, changed by the instance that includes it.
struct PreparedOverride {
    std::size_t component = 0;  // a component slot of the including unit
    PreparedField field;
};

// A template placed inside another unit, with what the instance changes.
struct PreparedInstance {
    std::shared_ptr<const PreparedUnit> unit;
    std::size_t objectStart = 0;
    std::size_t componentStart = 0;
    std::size_t parent = PreparedObject::NoParent;
    std::optional<std::string> name;
    std::optional<bool> active;
    std::optional<Vector3> position;
    std::optional<Quaternion> rotation;
    std::optional<Vector3> scale;
    std::vector<PreparedOverride> overrides;
};

using PreparedNode = std::variant<PreparedObject, PreparedInstance>;

struct PreparedUnit {
    std::string file;
    std::vector<PreparedNode> nodes;  // in build order: parents before children
    std::vector<std::size_t> roots;   // object slots of the unit's top-level objects
    std::size_t objectCount = 0;
    std::size_t componentCount = 0;
    ReferenceTable references;
};

}  // namespace platform
