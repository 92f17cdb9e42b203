/*
 * Keeps one process-wide entry per concrete component type, created on first registration or
 * request for its facts. Clone and Remap look the entry up by the component's dynamic type and
 * call the functions Register stored there.
 */
#include "platform/core/ComponentTypes.h"

#include "platform/core/Transform.h"

#include <stdexcept>

namespace platform {

std::unordered_map<std::type_index, ComponentTypes::Entry>& ComponentTypes::Entries() {
    static std::unordered_map<std::type_index, Entry> entries;
    return entries;
}

ComponentTypes::Entry& ComponentTypes::EntryOf(const std::type_info& type) {
    static std::uint32_t nextIndex = 1;
    // operator[] creates a missing entry, whose index 0 marks it as unnumbered. References to
    // entries stay valid when the map grows.
    Entry& entry = Entries()[std::type_index(type)];
    if (entry.facts.index == 0) {
        entry.facts.index = nextIndex++;
    }
    return entry;
}

const ComponentTypes::Facts& ComponentTypes::FactsOf(const Component& component) {
    return EntryOf(typeid(component)).facts;
}

std::unique_ptr<Component> ComponentTypes::Clone(const Component& source) {
    const auto found = Entries().find(std::type_index(typeid(source)));
    // An entry can exist without a clone function, since asking for facts creates one too.
    if (found == Entries().end() || found->second.clone == nullptr) {
        throw std::logic_error(std::string("cannot clone a component of type ") +
                               typeid(source).name() +
                               ": register it with ComponentTypes::Register and make it copyable");
    }
    return found->second.clone(source);
}

void ComponentTypes::Remap(Component& component, const ObjectIdMap& ids) {
    const auto found = Entries().find(std::type_index(typeid(component)));
    // Types without a remap function are left as they are.
    if (found != Entries().end() && found->second.remap != nullptr) {
        found->second.remap(component, ids);
    }
}

}  // namespace platform
