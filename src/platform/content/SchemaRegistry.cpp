/*
 * Keeps the registered types and enums and finds them by name or by run-time type. Add gives
 * ownership to the name map, while the type map points at the same objects, so both must change
 * together. Lookups return null for anything unknown, and NameOf falls back to the caller's text.
 */
#include "platform/content/SchemaRegistry.h"

#include <stdexcept>

namespace platform {

const std::int64_t* EnumInfo::Find(std::string_view valueName) const {
    for (const auto& [valueText, value] : values) {
        if (valueText == valueName) {
            return &value;
        }
    }
    return nullptr;
}

std::string EnumInfo::ValueList() const {
    std::string list;
    for (const auto& entry : values) {
        list += (list.empty() ? "" : ", ") + entry.first;
    }
    return list;
}

SchemaRegistry& SchemaRegistry::Shared() {
    // Created on the first call, so registration during static initialization finds it ready.
    static SchemaRegistry registry;
    return registry;
}

TypeInfo& SchemaRegistry::Add(std::unique_ptr<TypeInfo> type) {
    const auto byName = _byName.find(type->Name());
    const auto byType = _byType.find(type->Type());
    // A repeat counts only when name and type lead to the same entry; the new object is then
    // dropped and the caller gets the first. If "Door" is taken by type A, adding B as "Door" or A
    // as "Gate" throws.
    if (byName != _byName.end() && byType != _byType.end() && byType->second == byName->second.get()) {
        return *byName->second;
    }
    if (byName != _byName.end()) {
        throw std::logic_error("content type name " + type->Name() +
                               " is already taken by another type; register each type under its own name");
    }
    if (byType != _byType.end()) {
        throw std::logic_error("type " + type->Name() + " is already registered as " + byType->second->Name() +
                               "; register a type once");
    }
    // The reference is taken before the move and stays valid, because moving the unique_ptr does
    // not move the object.
    TypeInfo& added = *type;
    _byType.emplace(added.Type(), &added);
    _byName.emplace(added.Name(), std::move(type));
    return added;
}

const TypeInfo* SchemaRegistry::Find(std::string_view name) const {
    const auto found = _byName.find(std::string(name));
    return found != _byName.end() ? found->second.get() : nullptr;
}

const TypeInfo* SchemaRegistry::Find(std::type_index type) const {
    const auto found = _byType.find(type);
    return found != _byType.end() ? found->second : nullptr;
}

void SchemaRegistry::AddEnum(std::type_index type, EnumInfo info) {
    const auto found = _enums.find(type);
    if (found != _enums.end()) {
        // For a repeat under the same name the first value list stays, and the new one is not
        // compared.
        if (found->second.name != info.name) {
            throw std::logic_error("enum " + info.name + " is already registered as " + found->second.name);
        }
        return;
    }
    // Enums are keyed by type alone, so a clash of names takes a scan.
    for (const auto& [other, otherInfo] : _enums) {
        if (otherInfo.name == info.name) {
            throw std::logic_error("enum name " + info.name + " is already taken by another enum");
        }
    }
    _enums.emplace(type, std::move(info));
}

const EnumInfo* SchemaRegistry::FindEnum(std::type_index type) const {
    const auto found = _enums.find(type);
    return found != _enums.end() ? &found->second : nullptr;
}

std::string SchemaRegistry::NameOf(std::type_index type, std::string_view fallback) const {
    if (const TypeInfo* info = Find(type)) {
        return info->Name();
    }
    if (const EnumInfo* info = FindEnum(type)) {
        return info->name;
    }
    return std::string(fallback);
}

}  // namespace platform
