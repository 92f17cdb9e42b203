#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/core/TypeName.h"

#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

namespace platform {

// Old → new ids of every object and component of a cloned tree, so references
// that pointed inside the source tree can be re-pointed into the copy.
class ObjectIdMap {
public:
    void Add(ObjectId from, ObjectId to) { _ids[from.Packed()] = to; }
    // The copy's id for an id inside the source tree; any other id unchanged.
    ObjectId Map(ObjectId id) const {
        const auto found = _ids.find(id.Packed());
        return found != _ids.end() ? found->second : id;
    }

private:
    std::unordered_map<std::uint64_t, ObjectId> _ids;
};

// Re-points one handle into a cloned tree; handles to anything outside stay.
template <class T>
void RemapHandle(Handle<T>& handle, const ObjectIdMap& ids) {
    const ObjectId mapped = ids.Map(handle.Id());
    if (mapped != handle.Id()) {
        handle = Handle<T>(dynamic_cast<T*>(Object::FindIncludingDestroyed(mapped)));
    }
}

// How the engine copies components it knows only through their base: each
// type registers once how it is copied and, where it holds references, how
// they are re-pointed into a cloned tree.
class ComponentTypes {
public:
    using CloneFunction = std::unique_ptr<Component> (*)(const Component&);
    using RemapFunction = void (*)(Component&, const ObjectIdMap&);

    template <typename T>
    static void Register(RemapFunction remap = nullptr) {
        static_assert(std::is_base_of_v<Component, T>);
        Entry& entry = Entries()[std::type_index(typeid(T))];
        entry.name = std::string(TypeName<T>());
        if constexpr (std::is_copy_constructible_v<T> && !std::is_abstract_v<T>) {
            entry.clone = [](const Component& source) -> std::unique_ptr<Component> {
                return std::make_unique<T>(static_cast<const T&>(source));
            };
        }
        if (remap != nullptr) {
            entry.remap = remap;
        }
    }

    // A copy of `source` that belongs to no object yet; throws for a type that
    // never registered or cannot be copied.
    static std::unique_ptr<Component> Clone(const Component& source);
    // Re-points `component`'s references through `ids`, when its type can.
    static void Remap(Component& component, const ObjectIdMap& ids);

private:
    struct Entry {
        std::string name;
        CloneFunction clone = nullptr;
        RemapFunction remap = nullptr;
    };
    static std::unordered_map<std::type_index, Entry>& Entries();
};

}  // namespace platform
