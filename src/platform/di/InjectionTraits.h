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

template <class... Types>
struct TypeList {};

template <class First, class Second>
struct Concat;
template <class... First, class... Second>
struct Concat<TypeList<First...>, TypeList<Second...>> {
    using type = TypeList<First..., Second...>;
};

// The classes whose Construct the container runs for T, base first, as the
// Super links name them.
template <class T>
constexpr auto LinkedChain() {
    if constexpr (!HasConstruct<T>) {
        return std::type_identity<TypeList<>>{};
    } else if constexpr (!DeclaresConstruct<T>) {
        return LinkedChain<ConstructClass<T>>();
    } else if constexpr (HasSuper<T>) {
        if constexpr (std::is_same_v<typename T::Super, T>) {
            return std::type_identity<TypeList<T>>{};
        } else {
            using Inherited = typename decltype(LinkedChain<typename T::Super>())::type;
            return std::type_identity<typename Concat<Inherited, TypeList<T>>::type>{};
        }
    } else {
        return std::type_identity<TypeList<T>>{};
    }
}

#if defined(__GNUC__) && !defined(__clang__)
// Every class among T and its bases that declares a Construct, base first.
// GCC lists a class's bases, so the links can be checked against them; the
// game is built with GCC, other compilers (the fuzz build) trust the links.
template <class... Classes>
struct DeclaringClasses;
template <>
struct DeclaringClasses<> {
    using type = TypeList<>;
};
template <class First, class... Rest>
struct DeclaringClasses<First, Rest...> {
    using type = typename Concat<std::conditional_t<DeclaresConstruct<First>, TypeList<First>, TypeList<>>,
                                 typename DeclaringClasses<Rest...>::type>::type;
};
template <class T>
struct ConstructClasses {
    using type = typename DeclaringClasses<__bases(T)..., T>::type;
};

// True when the Super links of T reach every Construct of T's bases, in
// order: a link left out (a class below a Construct chain that declares
// Construct without naming its base in Super) would skip that base's.
template <class T>
inline constexpr bool ChainComplete =
    std::is_same_v<typename decltype(LinkedChain<T>())::type, typename ConstructClasses<T>::type>;
#else
template <class T>
inline constexpr bool ChainComplete = true;
#endif

}  // namespace platform::injection
