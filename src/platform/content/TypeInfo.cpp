/*
 * Looks up, remaps and encodes the described members of one type through untyped object pointers.
 * AddField and AddMethod fill the lists and refuse duplicate names, so a lookup by name has at
 * most one match.
 */
#include "platform/content/TypeInfo.h"

#include "platform/core/Component.h"

#include <stdexcept>

namespace platform {

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    for (const auto& field : _fields) {
        if (field->Name() == name) {
            return field.get();
        }
    }
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view name) const {
    for (const auto& method : _methods) {
        if (method->name == name) {
            return method.get();
        }
    }
    return nullptr;
}

// Null means that `base` is not listed for this type; callers must test for it or know the type
// derives from it.
Upcast TypeInfo::UpcastTo(std::type_index base) const {
    const auto found = _bases.find(base);
    return found != _bases.end() ? found->second : nullptr;
}

void TypeInfo::RemapFields(void* object, const ObjectIdMap& ids) const {
    for (const FieldInfo* field : _referenceFields) {
        // OwnerOf turns the object pointer into the one this field works on, so `object` must
        // point to an object of this very type.
        field->Remap(field->OwnerOf(object), ids);
    }
}

Json TypeInfo::EncodeFields(const void* object) const {
    Json fields = Json::object();
    for (const auto& field : _fields) {
        // OwnerOf only walks static upcasts; it never writes through the pointer.
        fields[field->Name()] = field->Encode(field->OwnerOf(const_cast<void*>(object)));
    }
    return fields;
}

void TypeInfo::AddField(std::unique_ptr<FieldInfo> field) {
    if (FindField(field->Name()) != nullptr) {
        throw std::logic_error("type " + _name + " declares field " + field->Name() +
                               " twice; a field is described once, in the class that declares it");
    }
    if (field->HoldsReferences()) {
        // A borrowed pointer, taken before the move below; _fields keeps the field alive at the
        // same address.
        _referenceFields.push_back(field.get());
    }
    _fields.push_back(std::move(field));
}

void TypeInfo::AddMethod(std::unique_ptr<MethodInfo> method) {
    if (FindMethod(method->name) != nullptr) {
        throw std::logic_error("type " + _name + " registers method " + method->name +
                               " twice; give each callable method one name");
    }
    _methods.push_back(std::move(method));
}

}  // namespace platform
