#pragma once

#include "platform/content/ContentChecks.h"
#include "platform/content/SchemaRegistry.h"
#include "platform/content/TypeSchema.h"
#include "platform/core/ComponentTypes.h"
#include "platform/di/InjectorRegistry.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

// Registration of the types content can name. Each type registers once, at
// start-up, before any content loads:
//
//   RegisterComponentType<RocketButton>("RocketButton");
//   RegisterPlainType<MotionBehavior, IPathBehavior>("MotionBehavior");
//   RegisterEnum<ShootResult>("ShootResult", {{"None", ShootResult::None}, ...});
//
// A type lists its fields and callable methods in a static Describe (see
// TypeSchema.h). Registering again under the same name changes nothing.
namespace platform {

namespace registration_detail {

template <class T>
void RemapComponent(Component& component, const ObjectIdMap& ids) {
    if (const TypeInfo* type = SchemaRegistry::Shared().Find(typeid(T))) {
        type->RemapFields(&static_cast<T&>(component), ids);
    }
}

// Records T's Super chain and the listed extra bases as types T may be held as.
template <class T, class Current>
void AddSuperChain(TypeInfo& info) {
    info.AddBase(typeid(Current), &schema_detail::UpcastStep<T, Current>);
    if constexpr (requires { typename Current::Super; }) {
        AddSuperChain<T, typename Current::Super>(info);
    }
}

template <class T, class... Bases>
std::unique_ptr<TypeInfo> Describe(std::string name, TypeInfo::Kind kind) {
    static_assert((std::is_base_of_v<Bases, T> && ...), "every listed base must be a base class of the type");
    auto info = std::make_unique<TypeInfo>(std::move(name), typeid(T), kind);
    AddSuperChain<T, T>(*info);
    (AddSuperChain<T, Bases>(*info), ...);
    TypeSchema<T>(*info, {}).DescribeAll();
    if constexpr (requires(const T& object, ContentChecks& checks) { object.CheckContent(checks); }) {
        info->SetCheck([](const void* object, ContentChecks& checks) {
            static_cast<const T*>(object)->CheckContent(checks);
        });
    }
    return info;
}

}  // namespace registration_detail

// Registers a component type for content, cloning (its handles re-pointed in
// copies) and injection. `Bases` are further types references may ask for;
// Component and the Super chain are implied.
template <class T, class... Bases>
const TypeInfo& RegisterComponentType(std::string name) {
    static_assert(std::is_base_of_v<Component, T>, "RegisterComponentType takes a component; use RegisterPlainType");
    SchemaRegistry& registry = SchemaRegistry::Shared();
    if (const TypeInfo* known = registry.Find(typeid(T)); known != nullptr && known->Name() == name) {
        return *known;
    }
    auto info = registration_detail::Describe<T, Component, Bases...>(std::move(name), TypeInfo::Kind::Component);
    if constexpr (!std::is_abstract_v<T>) {
        info->SetFactories(nullptr, nullptr, []() -> std::unique_ptr<Component> { return std::make_unique<T>(); });
    }
    const TypeInfo& added = registry.Add(std::move(info));
    ComponentTypes::Register<T>(&registration_detail::RemapComponent<T>);
    InjectorRegistry::Shared().RegisterInjectable<T>();
    return added;
}

// Registers an authored plain type (a step, strategy, attribute, configuration
// asset, installer) that content can make by name and hold as any of `Bases`
// or its Super chain.
template <class T, class... Bases>
const TypeInfo& RegisterPlainType(std::string name) {
    static_assert(!std::is_base_of_v<Component, T>, "RegisterPlainType takes a plain type; use RegisterComponentType");
    SchemaRegistry& registry = SchemaRegistry::Shared();
    if (const TypeInfo* known = registry.Find(typeid(T)); known != nullptr && known->Name() == name) {
        return *known;
    }
    auto info = registration_detail::Describe<T, Bases...>(std::move(name), TypeInfo::Kind::Plain);
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        info->SetFactories([]() -> void* { return std::make_unique<T>().release(); },
                           [](void* object) { std::default_delete<T>{}(static_cast<T*>(object)); }, nullptr);
    }
    const TypeInfo& added = registry.Add(std::move(info));
    InjectorRegistry::Shared().RegisterInjectable<T>();
    return added;
}

// Registers the names an enum's values are authored by.
template <class E>
    requires std::is_enum_v<E>
void RegisterEnum(std::string name, std::initializer_list<std::pair<std::string_view, E>> values) {
    EnumInfo info{std::move(name), {}};
    for (const auto& [valueName, value] : values) {
        info.values.emplace_back(std::string(valueName), static_cast<std::int64_t>(value));
    }
    SchemaRegistry::Shared().AddEnum(typeid(E), std::move(info));
}

}  // namespace platform
