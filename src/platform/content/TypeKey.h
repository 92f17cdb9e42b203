#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <typeindex>

namespace platform {

// A registered type used as a dictionary key (screen type to its template and
// the like): the name it registered under and its run-time type.
struct TypeKey {
    std::string name;
    std::type_index type = typeid(void);

    template <class T>
    bool Is() const {
        return type == std::type_index(typeid(T));
    }

    friend bool operator==(const TypeKey& a, const TypeKey& b) { return a.type == b.type; }
    // Ordered by name, so a std::map of type keys reads the same on every run.
    friend bool operator<(const TypeKey& a, const TypeKey& b) { return a.name < b.name; }
};

}  // namespace platform

template <>
struct std::hash<platform::TypeKey> {
    std::size_t operator()(const platform::TypeKey& key) const noexcept { return key.type.hash_code(); }
};
