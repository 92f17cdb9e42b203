#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/core/TypeName.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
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

    // What the engine knows of a component type without knowing the type:
    // its index (from 1, for Component::Is) and the frame hooks it overrides
    // (all of them for a type that was never registered or added by type).
    struct Facts {
        std::uint32_t index = 0;
        std::uint8_t frameHooks = AllFrameHooks;
    };

    template <typename T>
    static void Register(RemapFunction remap = nullptr) {
        static_assert(std::is_base_of_v<Component, T>);
        Entry& entry = EntryOf(typeid(T));
        entry.name = std::string(TypeName<T>());
        entry.facts.frameHooks = FrameHooksOf<T>();
        if constexpr (std::is_copy_constructible_v<T> && !std::is_abstract_v<T>) {
            entry.clone = [](const Component& source) -> std::unique_ptr<Component> {
                return std::make_unique<T>(static_cast<const T&>(source));
            };
        }
        if (remap != nullptr) {
            entry.remap = remap;
        }
    }

    // Notes the frame hooks of T, for components added by type (once per type).
    template <typename T>
    static void NoteFrameHooks() {
        static const bool noted = (EntryOf(typeid(T)).facts.frameHooks = FrameHooksOf<T>(), true);
        (void)noted;
    }
    // The facts of the concrete type of `component`; a type seen for the
    // first time gets the next index.
    static const Facts& FactsOf(const Component& component);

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
        Facts facts;
    };
    static std::unordered_map<std::type_index, Entry>& Entries();
    static Entry& EntryOf(const std::type_info& type);
};

}  // namespace platform
