/*
 * Decodes fields that refer to or own other objects, in two stages. Decode checks the JSON once,
 * resolves references to slot numbers and returns a recipe, or null on failure. Assign then runs
 * per build and reads the objects behind those slots from the BuildContext. Owned objects and
 * plain structs decode their members through DecodeContext::DecodeFields, so these codecs can
 * nest. Remap works on finished values, passing an ObjectIdMap down to the handles inside them.
 */
#pragma once

#include "platform/content/AuthoredEvent.h"
#include "platform/content/ValueCodecs.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

// Codecs for what points at or owns other objects: handles into the build,
// owned polymorphic plain objects, plain structs and authored events.
namespace platform {

// References to objects and components of the same scene or template:
// {"ref": "id"}, {"ref": "id", "component": "Type"}, or null.
template <class T>
struct Codec<Handle<T>> {
    static constexpr bool HoldsReferences = true;

    class ObjectRecipe final : public Recipe<Handle<T>> {
    public:
        explicit ObjectRecipe(std::size_t slot) : _slot(slot) {}
        // The object slot must be filled before this runs, as the Transform branch dereferences
        // the entry.
        void Assign(Handle<T>& target, const BuildContext& context) const override {
            if constexpr (std::is_same_v<T, Transform>) {
                target = Handle<T>(context.objects[_slot]->GetTransform());
            } else {
                target = Handle<T>(context.objects[_slot]);
            }
        }

    private:
        std::size_t _slot;
    };

    class ComponentRecipe final : public Recipe<Handle<T>> {
    public:
        explicit ComponentRecipe(std::size_t slot) : _slot(slot) {}
        void Assign(Handle<T>& target, const BuildContext& context) const override {
            // The cast finds the T part of the component, which may lie at another address than
            // its Component part. A component that is no T would give a null pointer.
            target = Handle<T>(dynamic_cast<T*>(context.components[_slot]));
        }

    private:
        std::size_t _slot;
    };

    static std::unique_ptr<Recipe<Handle<T>>> Decode(const Json& json, DecodeContext& context) {
        if (json.is_null()) {
            return MakeConstant(Handle<T>{});
        }
        // A transform is every object's own, so a reference to it names the object.
        if constexpr (std::is_same_v<T, GameObject> || std::is_same_v<T, Transform>) {
            // The slot is known at decode time, but the object exists only during a build, so the
            // recipe keeps just the number.
            const auto slot = context.ResolveObject(json);
            return slot ? std::make_unique<ObjectRecipe>(*slot) : nullptr;
        } else {
            static_assert(std::is_base_of_v<Component, T>, "authored handles refer to game objects or components");
            const auto slot = context.ResolveComponent(json, typeid(T), codecs::Label<T>());
            return slot ? std::make_unique<ComponentRecipe>(*slot) : nullptr;
        }
    }

    static void Remap(Handle<T>& handle, const ObjectIdMap& ids) { platform::RemapHandle(handle, ids); }
};

// An owned plain object of a registered type derived from B: {"type": "Name", fields...}, or null.
template <class B>
struct Codec<std::unique_ptr<B>> {
    // unique_ptr<B> deletes the concrete object through a B pointer. Remap also needs B to be
    // polymorphic, for typeid(*value) and the cast to void*.
    static_assert(std::has_virtual_destructor_v<B>, "a polymorphic authored field needs a base with a virtual destructor");
    static constexpr bool HoldsReferences = true;  // the concrete type may hold them

    class ObjectRecipe final : public Recipe<std::unique_ptr<B>> {
    public:
        // `type` is kept by reference and must outlive the recipe. UpcastTo gives null for a base
        // the type does not list, so the type must already be checked against B, as Decode does
        // through ResolveType.
        ObjectRecipe(const TypeInfo& type, std::vector<PreparedField> fields)
            : _type(type), _upcast(type.UpcastTo(typeid(B))), _fields(std::move(fields)) {}
        void Assign(std::unique_ptr<B>& target, const BuildContext& context) const override {
            // Two addresses are in play: `object` is the concrete object, which the fields need,
            // and the target gets its B part. If B sits 16 bytes in, target holds object + 16
            // while Apply still gets object. The target takes ownership before any field is
            // applied, so an exception from Apply does not leak the object.
            void* object = _type.Create();
            target.reset(static_cast<B*>(_upcast(object)));
            for (const PreparedField& field : _fields) {
                field.Apply(object, context);
            }
        }

    private:
        const TypeInfo& _type;
        Upcast _upcast;
        std::vector<PreparedField> _fields;
    };

    // ConstantRecipe copies its value on each Assign, which a unique_ptr does not allow, so null
    // needs a recipe of its own.
    class NullRecipe final : public Recipe<std::unique_ptr<B>> {
    public:
        void Assign(std::unique_ptr<B>& target, const BuildContext& /*context*/) const override { target.reset(); }
    };

    static std::unique_ptr<Recipe<std::unique_ptr<B>>> Decode(const Json& json, DecodeContext& context) {
        if (json.is_null()) {
            return std::make_unique<NullRecipe>();
        }
        if (!context.Expect(json.is_object() && json.contains("type"), "an object with a \"type\", or null", json)) {
            return nullptr;
        }
        const TypeInfo* type = nullptr;
        {
            const auto scope = context.Enter("type");
            type = context.ResolveType(json["type"], TypeInfo::Kind::Plain, typeid(B), codecs::Label<B>());
            // Checked while the pointer is still at "type", and before any recipe exists, because
            // Assign calls Create without asking again.
            if (type != nullptr && !type->CanCreate()) {
                context.Error("type \"" + type->Name() + "\" is abstract and cannot be authored");
                type = nullptr;
            }
        }
        if (type == nullptr) {
            return nullptr;
        }
        // DecodeFields returns no success flag, so a grown issue count is the sign of failure.
        // With 3 issues before and 5 after, the fields had two problems and no recipe is made.
        // Comparing with the earlier count keeps errors from elsewhere in the file from failing
        // this object.
        const std::size_t issuesBefore = context.Issues().size();
        std::vector<PreparedField> fields = context.DecodeFields(*type, json, {"type"});
        if (context.Issues().size() != issuesBefore) {
            return nullptr;
        }
        return std::make_unique<ObjectRecipe>(*type, std::move(fields));
    }

    static void Remap(std::unique_ptr<B>& value, const ObjectIdMap& ids) {
        if (value == nullptr) {
            return;
        }
        // The run-time type is looked up, not B, so that fields of the derived type are remapped
        // too. The cast to void* gives the start of the complete object, undoing the upcast made
        // in Assign. An object of an unregistered type is left as it is.
        if (const TypeInfo* type = SchemaRegistry::Shared().Find(typeid(*value))) {
            type->RemapFields(dynamic_cast<void*>(value.get()), ids);
        }
    }
};

// A plain registered type held by value: a JSON object of its fields.
template <class X>
    requires(IsDescribed<X>() && !std::is_base_of_v<Component, X>)
struct Codec<X> {
    static constexpr bool HoldsReferences = true;  // known only from its registered fields

    class StructRecipe final : public Recipe<X> {
    public:
        explicit StructRecipe(std::vector<PreparedField> fields) : _fields(std::move(fields)) {}
        // Writes into the existing struct without resetting it, so members that have no prepared
        // field keep the values they had.
        void Assign(X& target, const BuildContext& context) const override {
            for (const PreparedField& field : _fields) {
                field.Apply(&target, context);
            }
        }

    private:
        std::vector<PreparedField> _fields;
    };

    static std::unique_ptr<Recipe<X>> Decode(const Json& json, DecodeContext& context) {
        // An unregistered type is a programming error and throws, while bad JSON is reported as an
        // issue and decoding goes on.
        const TypeInfo* type = SchemaRegistry::Shared().Find(typeid(X));
        if (type == nullptr) {
            throw std::logic_error(std::string(TypeName<X>()) +
                                   " is used in content but never registered; call RegisterPlainType for it");
        }
        if (!context.Expect(json.is_object(), "an object of " + type->Name() + " fields", json)) {
            return nullptr;
        }
        const std::size_t issuesBefore = context.Issues().size();
        // No key is reserved: the C++ type is fixed, so a "type" key would be decoded as a field
        // like the rest.
        std::vector<PreparedField> fields = context.DecodeFields(*type, json, {});
        if (context.Issues().size() != issuesBefore) {
            return nullptr;
        }
        return std::make_unique<StructRecipe>(std::move(fields));
    }

    static void Remap(X& value, const ObjectIdMap& ids) {
        if (const TypeInfo* type = SchemaRegistry::Shared().Find(typeid(X))) {
            type->RemapFields(&value, ids);
        }
    }
};

// An ordered list of calls: [{"target": ref, "method": "Name", "argument": value?}].
template <>
struct Codec<AuthoredEvent> {
    static constexpr bool HoldsReferences = true;
    static std::unique_ptr<Recipe<AuthoredEvent>> Decode(const Json& json, DecodeContext& context);
    static void Remap(AuthoredEvent& event, const ObjectIdMap& ids) { event.Remap(ids); }
};

}  // namespace platform
