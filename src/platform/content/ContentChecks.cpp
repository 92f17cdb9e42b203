/*
 * Collects the problems that registered types find in their built objects. CheckObject and Nested
 * both lead to NestedErased, which extends the current path in _where and runs the type's check;
 * that check may call Problem or go on to nested objects.
 */
#include "platform/content/ContentChecks.h"

#include "platform/content/SchemaRegistry.h"
#include "platform/content/TypeInfo.h"

#include <typeindex>
#include <utility>

namespace platform {

namespace {

// "Route" and "speed" give "Route.speed", while "_steps" and "[3]" give "_steps[3]"; an empty side
// adds no separator.
std::string Join(std::string_view outer, std::string_view inner) {
    if (outer.empty()) {
        return std::string(inner);
    }
    if (inner.empty()) {
        return std::string(outer);
    }
    return std::string(outer) + (inner.front() == '[' ? "" : ".") + std::string(inner);
}

}  // namespace

void ContentChecks::Problem(std::string_view where, std::string message) {
    _issues.push_back({_file, Join(_where, where), std::move(message)});
}

std::string ContentChecks::Entry(std::string_view field, std::size_t index) {
    return std::string(field) + "[" + std::to_string(index) + "]";
}

void ContentChecks::CheckObject(std::string_view where, const std::type_info& type, const void* object) {
    NestedErased(where, type, object);
}

void ContentChecks::NestedErased(std::string_view where, const std::type_info& type, const void* object) {
    const TypeInfo* info = SchemaRegistry::Shared().Find(std::type_index(type));
    if (info == nullptr || !info->HasCheck()) {
        return;
    }
    std::string outer = std::exchange(_where, Join(_where, where));
    info->CheckBuilt(object, *this);
    // Restored so that the next sibling is not placed below this object.
    _where = std::move(outer);
}

}  // namespace platform
