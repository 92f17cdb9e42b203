/*
 * Holds the state of decoding one file: the issues so far, and the JSON pointer and depth of the
 * current value, which Scope objects extend and restore. References become slot numbers in stages:
 * ReadReference checks the shape, Lookup finds the id, and Candidates narrows the components. A
 * Resolve function that fails records an issue and returns an empty optional or null, so its
 * caller can go on to the next value. The reference table is read at the moment of resolving, so
 * ids must be registered by then.
 */
#include "platform/content/DecodeContext.h"

#include "platform/content/PreparedContent.h"
#include "platform/content/SchemaRegistry.h"

#include <algorithm>

namespace platform {
namespace {

bool HasOnlyKeys(const Json& object, std::initializer_list<std::string_view> keys) {
    for (const auto& item : object.items()) {
        if (std::find(keys.begin(), keys.end(), item.key()) == keys.end()) {
            return false;
        }
    }
    return true;
}

bool IsReserved(std::string_view key, std::initializer_list<std::string_view> reserved) {
    return std::find(reserved.begin(), reserved.end(), key) != reserved.end();
}

}  // namespace

DecodeContext::DecodeContext(std::string file, const Catalog& catalog, const ReferenceTable* references)
    : _file(std::move(file)), _catalog(catalog), _references(references) {}

// Remembers the pointer's length so the destructor can cut the token off again: entering 0 at
// "/objects" gives "/objects/0", and leaving cuts it back to 8 characters. Scopes must therefore
// end in the reverse of the order they began.
DecodeContext::Scope::Scope(DecodeContext& context, std::string_view token)
    : _context(context), _length(context._pointer.size()) {
    ++_context._depth;
    _context._pointer += '/';
    _context._pointer += token;
}

DecodeContext::Scope::~Scope() {
    --_context._depth;
    _context._pointer.resize(_length);
}

// A depth equal to MaxDepth still passes. The issue is recorded here, so a caller only has to
// stop.
bool DecodeContext::CheckDepth() {
    if (_depth <= MaxDepth) {
        return true;
    }
    Error("nested deeper than " + std::to_string(MaxDepth) + " levels");
    return false;
}

void DecodeContext::Error(std::string message) { _issues.push_back({_file, _pointer, std::move(message)}); }

// Returns `ok` unchanged so that a caller can report and branch in one condition; the message is
// built only on failure.
bool DecodeContext::Expect(bool ok, std::string_view what, const Json& value) {
    if (!ok) {
        Error("expected " + std::string(what) + ", got " + JsonSnippet(value));
    }
    return ok;
}

// The added issues keep their own file and pointer, so a template's problem still points into the
// template.
void DecodeContext::AddIssues(const std::vector<ContentIssue>& issues) {
    _issues.insert(_issues.end(), issues.begin(), issues.end());
}

std::string DecodeContext::TypeLabel(std::type_index type, std::string_view fallback) {
    return SchemaRegistry::Shared().NameOf(type, fallback);
}

// Keys other than "ref" and "component" fail the shape test. So does JSON null, which means a
// caller that accepts null has to handle it before coming here.
std::optional<DecodeContext::Reference> DecodeContext::ReadReference(const Json& reference) {
    const bool shaped = reference.is_object() && reference.contains("ref") && reference["ref"].is_string() &&
                        (!reference.contains("component") || reference["component"].is_string()) &&
                        HasOnlyKeys(reference, {"ref", "component"});
    if (!Expect(shaped, "a reference {\"ref\": \"id\"} or null", reference)) {
        return std::nullopt;
    }
    // A context made without a table refuses every reference here, which is why Lookup and
    // Candidates can use the table without testing it.
    if (_references == nullptr) {
        Error("references to scene objects are not allowed here");
        return std::nullopt;
    }
    Reference read{reference["ref"].get<std::string>(), std::nullopt};
    if (reference.contains("component")) {
        read.component = reference["component"].get<std::string>();
    }
    return read;
}

const IdTarget* DecodeContext::Lookup(const Reference& reference) {
    const auto found = _references->ids.find(reference.id);
    if (found == _references->ids.end()) {
        Error("unknown reference id " + Quoted(reference.id));
        return nullptr;
    }
    return &found->second;
}

// An id that names a component also works here and gives the object that holds it.
std::optional<std::size_t> DecodeContext::ResolveObject(const Json& reference) {
    const auto read = ReadReference(reference);
    if (!read) {
        return std::nullopt;
    }
    if (read->component) {
        Error("a reference to an object takes no \"component\"");
        return std::nullopt;
    }
    const IdTarget* target = Lookup(*read);
    return target != nullptr ? std::optional(target->object) : std::nullopt;
}

// The components a reference may mean: the one a component id names, or those
// of the named object, narrowed to the "component" type when one is given.
std::vector<ComponentSlot> DecodeContext::Candidates(const Reference& reference, const IdTarget& target) {
    const std::vector<ComponentSlot>& all = _references->objectComponents.at(target.object);
    std::vector<ComponentSlot> candidates;
    // A component id already settles the choice, so the "component" type name is not looked at.
    if (target.component) {
        std::copy_if(all.begin(), all.end(), std::back_inserter(candidates),
                     [&](const ComponentSlot& slot) { return slot.slot == *target.component; });
        return candidates;
    }
    const TypeInfo* named = nullptr;
    if (reference.component) {
        named = SchemaRegistry::Shared().Find(*reference.component);
        // The empty result returned here looks the same as "no match", so callers compare the
        // issue count before and after the call to tell the two apart.
        if (named == nullptr) {
            Error("unknown type " + Quoted(*reference.component));
            return candidates;
        }
    }
    std::copy_if(all.begin(), all.end(), std::back_inserter(candidates),
                 [&](const ComponentSlot& slot) { return named == nullptr || slot.type->IsA(named->Type()); });
    return candidates;
}

std::optional<std::size_t> DecodeContext::ResolveComponent(const Json& reference, std::type_index type,
                                                           std::string_view label) {
    const auto read = ReadReference(reference);
    const IdTarget* target = read ? Lookup(*read) : nullptr;
    if (target == nullptr) {
        return std::nullopt;
    }
    const std::size_t issuesBefore = _issues.size();
    std::vector<ComponentSlot> candidates = Candidates(*read, *target);
    // Candidates has already reported an unknown type; going on would add a second, misleading
    // issue about a missing component.
    if (_issues.size() != issuesBefore) {
        return std::nullopt;
    }
    // Tested before the filter below, which would drop the component and leave only the vaguer
    // message that the object has none.
    if (target->component && !candidates.empty() && !candidates.front().type->IsA(type)) {
        Error(Quoted(read->id) + " is a " + candidates.front().type->Name() + ", not a " + std::string(label));
        return std::nullopt;
    }
    // Exactly one component of the wanted type must remain. If an object has two, the reference is
    // ambiguous until "component" names a type that only one of them is.
    std::erase_if(candidates, [&](const ComponentSlot& slot) { return !slot.type->IsA(type); });
    if (candidates.size() == 1) {
        return candidates.front().slot;
    }
    if (candidates.empty()) {
        Error("object " + Quoted(read->id) + " has no " + std::string(label) + " component");
    } else {
        Error("object " + Quoted(read->id) + " has " + std::to_string(candidates.size()) + " " + std::string(label) +
              " components; name one with \"component\"");
    }
    return std::nullopt;
}

// Looks for the method by name on each candidate, as no component type is required. Two components
// that both have it make the reference ambiguous, even when their types differ.
std::optional<DecodeContext::MethodTarget> DecodeContext::ResolveMethod(const Json& reference, std::string_view method) {
    const auto read = ReadReference(reference);
    const IdTarget* target = read ? Lookup(*read) : nullptr;
    if (target == nullptr) {
        return std::nullopt;
    }
    const std::size_t issuesBefore = _issues.size();
    const std::vector<ComponentSlot> candidates = Candidates(*read, *target);
    if (_issues.size() != issuesBefore) {
        return std::nullopt;
    }
    std::vector<MethodTarget> matches;
    for (const ComponentSlot& slot : candidates) {
        if (const MethodInfo* found = slot.type->FindMethod(method)) {
            matches.push_back({slot.slot, found});
        }
    }
    if (matches.size() == 1) {
        return matches.front();
    }
    if (!matches.empty()) {
        Error(std::to_string(matches.size()) + " components of " + Quoted(read->id) + " have a method " +
              Quoted(method) + "; name one with \"component\"");
    } else if (candidates.size() == 1) {
        // With a single candidate the message can name its type, which helps more than naming the
        // object.
        Error("unknown method " + Quoted(method) + " of " + candidates.front().type->Name());
    } else {
        Error("no component of " + Quoted(read->id) + " has a method " + Quoted(method));
    }
    return std::nullopt;
}

const TypeInfo* DecodeContext::ResolveType(const Json& name, TypeInfo::Kind kind, std::type_index base,
                                           std::string_view baseLabel) {
    if (!Expect(name.is_string(), "a type name", name)) {
        return nullptr;
    }
    const std::string text = name.get<std::string>();
    const TypeInfo* type = SchemaRegistry::Shared().Find(text);
    // A registered type of the wrong kind is reported just like a name that is not registered.
    if (type == nullptr || type->GetKind() != kind) {
        Error("unknown " + std::string(kind == TypeInfo::Kind::Component ? "component type " : "type ") + Quoted(text));
        return nullptr;
    }
    // A base of void means that any type of the right kind will do.
    if (base != std::type_index(typeid(void)) && !type->IsA(base)) {
        Error("type " + Quoted(text) + " is not a " + std::string(baseLabel));
        return nullptr;
    }
    return type;
}

std::vector<PreparedField> DecodeContext::DecodeFields(const TypeInfo& type, const Json& object,
                                                       std::initializer_list<std::string_view> reserved) {
    std::vector<PreparedField> fields;
    // Tested before any field is read, so an object nested too deeply gives one issue and no
    // fields.
    if (!CheckDepth()) {
        return fields;
    }
    for (const auto& [key, value] : object.items()) {
        if (IsReserved(key, reserved)) {
            continue;
        }
        const Scope scope = Enter(key);
        const FieldInfo* field = type.FindField(key);
        if (field == nullptr) {
            Error("unknown field " + Quoted(key) + " of " + type.Name());
            continue;
        }
        // A field without a setter is left out, and the remaining fields are still decoded.
        if (auto setter = field->Decode(value, *this)) {
            fields.push_back({field, std::move(setter)});
        }
    }
    // These run after the loop, when the pointer is back at the object itself. They see the whole
    // JSON object, reserved keys included, and run even if some fields failed.
    for (const TypeInfo::JsonCheck check : type.JsonChecks()) {
        check(object, *this);
    }
    return fields;
}

}  // namespace platform
