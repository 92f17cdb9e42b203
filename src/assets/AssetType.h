#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/TypeName.h"

#include <memory>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

namespace Services::Assets {

// What a request for T yields. Engine object types (components, GameObject)
// come as `T*`, valid in the call that receives it: keep a Handle past it.
// Loaded asset types (sound clips, configuration assets) come as
// `std::shared_ptr<T>`, which keeps the asset alive for as long as it is held.
template <class T>
using AssetResult = std::conditional_t<std::is_base_of_v<platform::Object, T>, T*, std::shared_ptr<T>>;

// The T of a request, with what providers need to know of it, so that a
// request can cross the providers' virtual calls without templates.
class AssetType {
public:
    template <class T>
    static const AssetType& Of() {
        static const AssetType type(typeid(T), platform::TypeName<T>(), &FindOnObject<T>);
        return type;
    }

    AssetType(const AssetType&) = delete;
    AssetType& operator=(const AssetType&) = delete;

    std::type_index Id() const { return _id; }
    std::string_view Name() const { return _name; }
    // T's part of `object`: the object itself when T is GameObject, its first
    // live component of type T when T is a component, else null.
    platform::Object* FindOn(platform::GameObject& object) const { return _findOn(object); }

private:
    using Finder = platform::Object* (*)(platform::GameObject&);

    AssetType(std::type_index id, std::string_view name, Finder findOn) : _id(id), _name(name), _findOn(findOn) {}

    template <class T>
    static platform::Object* FindOnObject(platform::GameObject& object) {
        if constexpr (std::is_same_v<T, platform::GameObject>) {
            return &object;
        } else if constexpr (std::is_base_of_v<platform::Component, T>) {
            return object.GetComponent<T>();
        } else {
            return nullptr;
        }
    }

    std::type_index _id;
    std::string_view _name;
    Finder _findOn;
};

}  // namespace Services::Assets
