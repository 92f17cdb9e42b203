#pragma once

#include "platform/content/ContentChecks.h"
#include "platform/content/FieldCodecs.h"
#include "platform/content/MethodInfo.h"
#include "platform/content/TypeInfo.h"
#include "platform/core/Component.h"

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

namespace schema_detail {

template <class From, class To>
void* UpcastStep(void* object) {
    return static_cast<To*>(static_cast<From*>(object));
}

template <class Owner, class X>
class MemberSetter final : public FieldSetter {
public:
    MemberSetter(X Owner::*member, std::unique_ptr<Recipe<X>> recipe) : _member(member), _recipe(std::move(recipe)) {}
    void Apply(void* owner, const BuildContext& context) const override {
        _recipe->Assign(static_cast<Owner*>(owner)->*_member, context);
    }

private:
    X Owner::*_member;
    std::unique_ptr<Recipe<X>> _recipe;
};

template <class Owner, class X>
class MemberField final : public FieldInfo {
public:
    MemberField(std::string name, std::vector<Upcast> path, X Owner::*member)
        : FieldInfo(std::move(name), std::move(path)), _member(member) {}

    std::unique_ptr<FieldSetter> Decode(const Json& value, DecodeContext& context) const override {
        auto recipe = Codec<X>::Decode(value, context);
        return recipe ? std::make_unique<MemberSetter<Owner, X>>(_member, std::move(recipe)) : nullptr;
    }
    bool HoldsReferences() const override { return Codec<X>::HoldsReferences; }
    void Remap(void* owner, const ObjectIdMap& ids) const override {
        Codec<X>::Remap(static_cast<Owner*>(owner)->*_member, ids);
    }
    Json Encode(const void* owner) const override {
        if constexpr (requires(const X& value) { Codec<X>::Encode(value); }) {
            return Codec<X>::Encode(static_cast<const Owner*>(owner)->*_member);
        } else {
            return Json();
        }
    }

private:
    X Owner::*_member;
};

// A field whose decoded value must also pass a check of the type that owns it.
template <class Owner, class X, class Check>
class CheckedMemberField final : public FieldInfo {
public:
    CheckedMemberField(std::string name, std::vector<Upcast> path, X Owner::*member, Check check)
        : FieldInfo(std::move(name), std::move(path)), _member(member), _check(std::move(check)) {}

    std::unique_ptr<FieldSetter> Decode(const Json& value, DecodeContext& context) const override {
        auto recipe = Codec<X>::Decode(value, context);
        if (!recipe) {
            return nullptr;
        }
        X decoded{};
        recipe->Assign(decoded, BuildContext{});
        if (std::string problem = _check(decoded); !problem.empty()) {
            context.Error(std::move(problem));
            return nullptr;
        }
        return std::make_unique<MemberSetter<Owner, X>>(_member, std::move(recipe));
    }
    bool HoldsReferences() const override { return Codec<X>::HoldsReferences; }
    void Remap(void* owner, const ObjectIdMap& ids) const override {
        Codec<X>::Remap(static_cast<Owner*>(owner)->*_member, ids);
    }
    Json Encode(const void* owner) const override {
        if constexpr (requires(const X& value) { Codec<X>::Encode(value); }) {
            return Codec<X>::Encode(static_cast<const Owner*>(owner)->*_member);
        } else {
            return Json();
        }
    }

private:
    X Owner::*_member;
    Check _check;
};

template <class A>
constexpr ArgumentKind ArgumentKindOf() {
    using Plain = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<Plain, bool>) {
        return ArgumentKind::Bool;
    } else if constexpr (std::is_same_v<Plain, int>) {
        return ArgumentKind::Int;
    } else if constexpr (std::is_same_v<Plain, float>) {
        return ArgumentKind::Float;
    } else if constexpr (std::is_same_v<Plain, std::string>) {
        return ArgumentKind::String;
    } else {
        static_assert(std::is_same_v<Plain, GameObject*>,
                      "authored events call methods taking nothing, bool, int, float, std::string or GameObject*");
        return ArgumentKind::Object;
    }
}

}  // namespace schema_detail

// What a type tells the content loader about itself, in its static
// `Describe(TypeSchema<T>&)`: its authored fields under their C++ member names
// and the methods authored events may call. A class that names its base with
// `using Super = Base;` gets the base's fields and methods first.
template <class T>
class TypeSchema {
public:
    // Used by registration; `path` leads from the registered type to T.
    TypeSchema(TypeInfo& info, std::vector<Upcast> path) : _info(info), _path(std::move(path)) {}

    // Declares an authored field; `member` may belong to T or to one of its bases.
    template <class X, class Owner>
    TypeSchema& Field(std::string name, X Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T>, "a field must be a member of the described class or its base");
        X T::*own = member;
        _info.AddField(std::make_unique<schema_detail::MemberField<T, X>>(std::move(name), _path, own));
        return *this;
    }

    // Adds a rule about the whole authored object (see TypeInfo::JsonCheck).
    TypeSchema& CheckJson(TypeInfo::JsonCheck check) {
        _info.AddJsonCheck(check);
        return *this;
    }

    // Declares an authored field whose value `check` must accept: it returns
    // an empty text for a good value, else what is wrong, which content
    // loading reports at the field's path. The check sees the value built
    // without a scene, so it is for plain values only (no handles or events,
    // also not inside listed or nested structs).
    template <class X, class Owner, class Check>
        requires std::is_invocable_r_v<std::string, Check, const X&>
    TypeSchema& Field(std::string name, X Owner::*member, Check check) {
        static_assert(std::is_base_of_v<Owner, T>, "a field must be a member of the described class or its base");
        X T::*own = member;
        _info.AddField(std::make_unique<schema_detail::CheckedMemberField<T, X, Check>>(std::move(name), _path, own,
                                                                                       std::move(check)));
        return *this;
    }

    // Makes a method callable by name from authored events.
    template <class Owner>
    TypeSchema& Method(std::string name, void (Owner::*method)()) {
        return AddMethod(std::move(name), ArgumentKind::None,
                         [method](Component& target, const EventArgument&) { (Cast<Owner>(target).*method)(); });
    }

    template <class Owner, class A>
    TypeSchema& Method(std::string name, void (Owner::*method)(A)) {
        constexpr ArgumentKind Kind = schema_detail::ArgumentKindOf<A>();
        return AddMethod(std::move(name), Kind, [method](Component& target, const EventArgument& argument) {
            Owner& self = Cast<Owner>(target);
            if constexpr (Kind == ArgumentKind::Object) {
                (self.*method)(std::get<Handle<GameObject>>(argument).get());
            } else {
                (self.*method)(std::get<std::remove_cvref_t<A>>(argument));
            }
        });
    }

    // Runs the descriptions of T's bases (through Super) and of T itself.
    void DescribeAll() {
        if constexpr (requires { typename T::Super; }) {
            using Super = typename T::Super;
            static_assert(std::is_base_of_v<Super, T>, "Super must name a base class");
            if constexpr (IsDescribed<Super>()) {
                std::vector<Upcast> path = _path;
                path.push_back(&schema_detail::UpcastStep<T, Super>);
                TypeSchema<Super>(_info, std::move(path)).DescribeAll();
            }
        }
        if constexpr (requires(TypeSchema<T>& schema) { T::Describe(schema); }) {
            T::Describe(*this);
        }
    }

private:
    template <class Owner>
    static Owner& Cast(Component& target) {
        static_assert(std::is_base_of_v<Component, Owner>, "only components have methods authored events can call");
        return dynamic_cast<Owner&>(target);
    }

    template <class Invoke>
    TypeSchema& AddMethod(std::string name, ArgumentKind kind, Invoke invoke) {
        _info.AddMethod(std::make_unique<MethodInfo>(MethodInfo{std::move(name), kind, std::move(invoke)}));
        return *this;
    }

    TypeInfo& _info;
    std::vector<Upcast> _path;
};

}  // namespace platform
