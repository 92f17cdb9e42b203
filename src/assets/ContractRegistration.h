#pragma once

#include "assets/AddressableInstantiateContract.h"
#include "assets/AddressableLoadContract.h"
#include "assets/ObjectInstantiateContract.h"

#include "platform/content/TypeRegistration.h"

#include <string>
#include <string_view>

// Holders author contracts by value, so content must know each generic
// contract class it meets. Each area registers the contracts of its own types
// (next to the types) from its registration function:
//
//   RegisterInstantiateContracts<Projectile>("Projectile");
//   RegisterLoadContract<platform::AudioClip>("AudioClip");
//
// The content names are "AddressableInstantiateContract<Projectile>" and so
// on; registering again under the same name changes nothing.
namespace Implementations::Assets {

// Registers AddressableInstantiateContract<T> and ObjectInstantiateContract<T>.
template <class T>
void RegisterInstantiateContracts(std::string_view typeName) {
    const std::string name(typeName);
    platform::RegisterPlainType<AddressableInstantiateContract<T>>("AddressableInstantiateContract<" + name + ">");
    platform::RegisterPlainType<ObjectInstantiateContract<T>>("ObjectInstantiateContract<" + name + ">");
}

// Registers AddressableLoadContract<T>.
template <class T>
void RegisterLoadContract(std::string_view typeName) {
    platform::RegisterPlainType<AddressableLoadContract<T>>("AddressableLoadContract<" + std::string(typeName) + ">");
}

}  // namespace Implementations::Assets
