#pragma once

#include "platform/content/TypeInfo.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

// The names an enum registered for its values, for authored fields of that enum.
struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, std::int64_t>> values;

    const std::int64_t* Find(std::string_view valueName) const;
    // "Left, Right", for messages.
    std::string ValueList() const;
};

// Every type the content loader can build, by name and by run-time type. Types
// register once, at start-up (see TypeRegistration.h); single-threaded.
class SchemaRegistry {
public:
    static SchemaRegistry& Shared();

    // Adds a type. Registering the same type under the same name again returns
    // the first registration; a name or type taken by another is a bug and throws.
    TypeInfo& Add(std::unique_ptr<TypeInfo> type);
    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;

    // Adds an enum's value names; the same rules as Add.
    void AddEnum(std::type_index type, EnumInfo info);
    const EnumInfo* FindEnum(std::type_index type) const;

    // The registered name of `type`, else `fallback` (its C++ spelling).
    std::string NameOf(std::type_index type, std::string_view fallback) const;

private:
    std::unordered_map<std::string, std::unique_ptr<TypeInfo>> _byName;
    std::unordered_map<std::type_index, TypeInfo*> _byType;
    std::unordered_map<std::type_index, EnumInfo> _enums;
};

}  // namespace platform
