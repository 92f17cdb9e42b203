#pragma once

#include <tuple>
#include <type_traits>

// What the container reads off a class to inject it: its Construct method, the
// base named by Super and the constructor parameters named by ConstructorArguments.
namespace platform::injection {

// The class that declares a Construct method and the method's parameters.
template <class Method>
struct ConstructSignature {
    static_assert(sizeof(Method) == 0, "Construct must be a non-static, non-const member function returning void");
};

template <class C, class... Parameters>
struct ConstructSignature<void (C::*)(Parameters...)> {
    using Class = C;
    using Arguments = std::tuple<Parameters...>;
};

template <class C, class... Parameters>
struct ConstructSignature<void (C::*)(Parameters...) noexcept> : ConstructSignature<void (C::*)(Parameters...)> {};

// True when T has exactly one public, non-template Construct, its own or inherited.
template <class T>
concept HasConstruct = requires { &T::Construct; };

template <class T>
concept HasSuper = requires { typename T::Super; };

template <class T>
concept HasConstructorArguments = requires { typename T::ConstructorArguments; };

// The class whose Construct `&T::Construct` names: T itself or the base T inherits it from.
template <HasConstruct T>
using ConstructClass = typename ConstructSignature<decltype(&T::Construct)>::Class;

template <HasConstruct T>
using ConstructArguments = typename ConstructSignature<decltype(&T::Construct)>::Arguments;

// True when T declares a Construct of its own rather than inheriting one.
template <class T>
concept DeclaresConstruct = HasConstruct<T> && std::is_same_v<ConstructClass<T>, T>;

}  // namespace platform::injection
