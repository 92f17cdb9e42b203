#pragma once

#include "platform/content/ContentJson.h"
#include "platform/content/MethodInfo.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace platform {

struct BuildContext;
class Component;
class ContentChecks;
class DecodeContext;
class ObjectIdMap;

// Turns a pointer to a complete object of a registered type into a pointer to
// one of its bases (or to itself).
using Upcast = void* (*)(void* object);

// A decoded field value, ready to be written into any number of built objects.
class FieldSetter {
public:
    virtual ~FieldSetter() = default;
    // `owner` points to the part of the object that declares the field.
    virtual void Apply(void* owner, const BuildContext& context) const = 0;
};

// One authored field of a registered type, under its C++ member name. A field
// inherited through `Super` reaches its declaring base through `path`.
class FieldInfo {
public:
    FieldInfo(std::string name, std::vector<Upcast> path) : _name(std::move(name)), _path(std::move(path)) {}
    virtual ~FieldInfo() = default;
    FieldInfo(const FieldInfo&) = delete;
    FieldInfo& operator=(const FieldInfo&) = delete;

    const std::string& Name() const { return _name; }
    // The declaring part of `object`, a complete object of the registered type.
    void* OwnerOf(void* object) const {
        for (const Upcast step : _path) {
            object = step(object);
        }
        return object;
    }

    // The decoded value, or null after telling `context` what was wrong.
    virtual std::unique_ptr<FieldSetter> Decode(const Json& value, DecodeContext& context) const = 0;
    // Whether values of this field can point at scene objects (and need re-pointing in clones).
    virtual bool HoldsReferences() const = 0;
    virtual void Remap(void* owner, const ObjectIdMap& ids) const = 0;
    // The field's present value as content would author it; null for kinds
    // that have no written form (references, owned objects, containers).
    virtual Json Encode(const void* owner) const = 0;

private:
    std::string _name;
    std::vector<Upcast> _path;
};

// A field with its decoded value, as prepared content keeps it.
struct PreparedField {
    const FieldInfo* field = nullptr;
    std::unique_ptr<FieldSetter> setter;

    // Writes the value into `object`, a complete object of the field's type.
    void Apply(void* object, const BuildContext& context) const { setter->Apply(field->OwnerOf(object), context); }
};

// What the content loader knows about one registered type: its name, its
// fields (inherited ones first), the methods authored events may call, the
// bases it may be held as, and how to make one.
class TypeInfo {
public:
    enum class Kind { Component, Plain };
    // A rule about a whole authored object, read from its JSON while it is
    // decoded (a field that must be set, a GUID that must name an asset of
    // some shape); it reports through context.Error at the JSON pointer and
    // runs after the object's fields. Checks of built objects: ContentChecks.
    using JsonCheck = void (*)(const Json& object, DecodeContext& context);

    TypeInfo(std::string name, std::type_index type, Kind kind) : _name(std::move(name)), _type(type), _kind(kind) {}
    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;

    const std::string& Name() const { return _name; }
    std::type_index Type() const { return _type; }
    Kind GetKind() const { return _kind; }
    bool IsComponent() const { return _kind == Kind::Component; }

    const FieldInfo* FindField(std::string_view name) const;
    const MethodInfo* FindMethod(std::string_view name) const;
    const std::vector<std::unique_ptr<FieldInfo>>& Fields() const { return _fields; }
    const std::vector<JsonCheck>& JsonChecks() const { return _jsonChecks; }
    // Every field of `object` (a complete object of this type) as a JSON
    // object keyed by field name.
    Json EncodeFields(const void* object) const;

    // The cast to `base` when this type is (or derives from) it, else null.
    Upcast UpcastTo(std::type_index base) const;
    bool IsA(std::type_index base) const { return UpcastTo(base) != nullptr; }

    bool CanCreate() const { return _create != nullptr; }
    // A new default-made object of this type (for plain types), owned by the caller.
    void* Create() const { return _create(); }
    void Destroy(void* object) const { _destroy(object); }
    std::unique_ptr<Component> CreateComponent() const { return _createComponent(); }

    // The type's own check of a built object (see ContentChecks.h), if it has one.
    bool HasCheck() const { return _check != nullptr; }
    void CheckBuilt(const void* object, ContentChecks& checks) const { _check(object, checks); }
    void SetCheck(void (*check)(const void*, ContentChecks&)) { _check = check; }

    // Re-points every reference held by `object` (a complete object of this type).
    void RemapFields(void* object, const ObjectIdMap& ids) const;

    // Filled in once by registration.
    void AddField(std::unique_ptr<FieldInfo> field);
    void AddMethod(std::unique_ptr<MethodInfo> method);
    void AddBase(std::type_index base, Upcast upcast) { _bases.try_emplace(base, upcast); }
    void AddJsonCheck(JsonCheck check) { _jsonChecks.push_back(check); }
    void SetFactories(void* (*create)(), void (*destroy)(void*), std::unique_ptr<Component> (*createComponent)()) {
        _create = create;
        _destroy = destroy;
        _createComponent = createComponent;
    }

private:
    std::string _name;
    std::type_index _type;
    Kind _kind;
    std::vector<std::unique_ptr<FieldInfo>> _fields;
    std::vector<const FieldInfo*> _referenceFields;
    std::vector<std::unique_ptr<MethodInfo>> _methods;
    std::vector<JsonCheck> _jsonChecks;
    std::unordered_map<std::type_index, Upcast> _bases;
    void* (*_create)() = nullptr;
    void (*_destroy)(void*) = nullptr;
    std::unique_ptr<Component> (*_createComponent)() = nullptr;
    void (*_check)(const void*, ContentChecks&) = nullptr;
};

}  // namespace platform
