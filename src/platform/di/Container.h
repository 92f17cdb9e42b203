#pragma once

#include "platform/core/TypeName.h"
#include "platform/di/InjectionError.h"
#include "platform/di/InjectionTraits.h"

#include <array>
#include <cstddef>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

// Holds the game's bindings (services made once on first request, authored
// instances handed in by installers) and injects the objects that use them.
//
// A class takes its collaborators in `void Construct(A&, B&, ...)`; every
// parameter is an lvalue reference to a bound type. A class whose base also
// takes collaborators names that base with `using Super = Base;` and the base's
// Construct chain runs first; a class that declares no Construct runs the chain
// of the base it inherits Construct from, once. A link left out (a Construct
// below another without a Super naming it, or a Super that skips a class
// declaring Construct) is a compile error, so no Construct of a chain is ever
// skipped. A class that must be built
// with its collaborators declares `using ConstructorArguments = std::tuple<A&, ...>;`,
// otherwise it is default-constructed. Construct must be public and not
// overloaded, or the container does not see it.
//
// Collaborators are resolved depth-first in parameter order, all of them before
// the object they are for is built (constructor arguments, then the Construct
// chain from the base down); each one is fully built and constructed before the
// next is resolved. A collaborator that needs, however indirectly, the object
// being made is a cycle and throws InjectionError naming the chain. A binding
// resolves its collaborators in the container that holds it, so a parent never
// sees its children's bindings. `Container&` resolves to the container asked.
// Constructors and Construct methods may resolve and bind on the container
// while they run (installers do); a binding added then counts at once. Nothing
// is ever unbound.
//
// A child container must be destroyed before its parent. Single-threaded.
class Container {
public:
    explicit Container(Container* parent = nullptr);
    // Destroys the owned instances, the last made first.
    ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    // Binds T under itself and every interface, as one instance that the
    // container makes (and owns) the first time any of those types is requested.
    template <class T, class... Interfaces>
    void BindSingle() {
        static_assert(!std::is_abstract_v<T>, "a single binding needs a concrete class to make");
        AddBinding(TypeName<T>(), TypeKeys<T, Interfaces...>(), &MakeOwned<T>, nullptr);
    }

    // Binds an existing object under T and every interface; the caller keeps
    // ownership and keeps the object alive as long as the container. The object
    // is not injected.
    template <class T, class... Interfaces>
    void BindInstance(T& object) {
        AddBinding(TypeName<T>(), TypeKeys<T, Interfaces...>(), nullptr, &object);
    }

    // As above, but the container owns the object from now on.
    template <class T, class... Interfaces>
    void BindInstance(std::unique_ptr<T> object) {
        if (object == nullptr) {
            throw InjectionError("BindInstance was given no object for " + std::string(TypeName<T>()));
        }
        T& bound = *object;
        KeepOwned(OwnedObject(object.release(), &DeleteObject<T>));
        AddBinding(TypeName<T>(), TypeKeys<T, Interfaces...>(), nullptr, &bound);
    }

    // The instance bound to T here or, failing that, in the nearest parent;
    // makes it if it is a single binding not yet requested. Throws
    // InjectionError if nothing binds T, if this container binds T more than
    // once, or if making it runs into a cycle. An exception while making it
    // leaves the binding unmade, so a later request tries again from scratch.
    template <class T>
    T& Resolve() {
        return *static_cast<T*>(ResolveErased(typeid(T), TypeName<T>()));
    }

    // As Resolve, but null when no container in the chain binds T.
    template <class T>
    T* TryResolve() {
        return static_cast<T*>(TryResolveErased(typeid(T), TypeName<T>()));
    }

    // Every instance bound under I: the parent's first, then this container's,
    // each container's in binding order. Unmade single bindings are made in
    // that same order. Empty when nothing binds I.
    template <class I>
    std::vector<I*> ResolveAll() {
        std::vector<void*> found;
        ResolveAllErased(typeid(I), found);
        std::vector<I*> instances;
        instances.reserve(found.size());
        for (void* instance : found) {
            instances.push_back(static_cast<I*>(instance));
        }
        return instances;
    }

    // Runs the object's Construct chain with resolved collaborators. The object
    // is not bound; injecting it twice runs the chain twice.
    template <class T>
    void Inject(T& object) {
        const ChainLink link(*this, TypeName<T>(), nullptr);
        RunConstructChain(object, ResolveConstructChain<T>());
    }

    // Builds an unbound T (with its ConstructorArguments, if it declares them)
    // and injects it. Each call makes a new object.
    template <class T>
    std::unique_ptr<T> Instantiate() {
        const ChainLink link(*this, TypeName<T>(), nullptr);
        return Build<T>();
    }

    // Injects an object whose concrete type is known only at run time, through
    // the injector that type registered in InjectorRegistry::Shared(). `object`
    // must point to the complete object of that type, not to a base part of it.
    // A type that registered no injector is left alone without a word, as is a
    // registered type with no Construct: register every type that declares one.
    void InjectDynamic(std::type_index type, void* object);

    // InjectDynamic for a polymorphic object held through a base reference: uses
    // the object's dynamic type.
    template <class T>
        requires std::is_polymorphic_v<T>
    void InjectDynamic(T& object) {
        InjectDynamic(typeid(object), dynamic_cast<void*>(&object));
    }

private:
    using OwnedObject = std::unique_ptr<void, void (*)(void*)>;
    using Factory = OwnedObject (*)(Container& container);
    using Upcast = void* (*)(void* instance);

    // One type a binding answers to, and how to turn the bound object into it.
    struct TypeKey {
        std::type_index type;
        Upcast upcast;
    };

    struct Binding {
        std::string_view name;
        Factory factory;   // null for given instances
        void* instance;    // the bound class's pointer; null until a single is made
        bool making = false;
    };

    struct IndexEntry {
        Binding* binding;
        Upcast upcast;
    };

    // One step of the resolution in progress: a binding being made, or an
    // unbound object being injected or instantiated (binding null).
    struct ChainEntry {
        std::string_view name;
        const Binding* binding;
    };

    // Keeps one entry on the resolution chain for its lifetime; for a binding it
    // also marks the binding as being made, which is how cycles are found.
    class ChainLink {
    public:
        ChainLink(Container& container, std::string_view name, Binding* binding);
        ~ChainLink();
        ChainLink(const ChainLink&) = delete;
        ChainLink& operator=(const ChainLink&) = delete;

    private:
        std::vector<ChainEntry>& _chain;
        Binding* _binding;
    };

    // The Construct of class C with its resolved arguments, ready to run.
    template <class C, class Arguments>
    struct ConstructStep {
        Arguments arguments;

        template <class T>
        void Run(T& object) const {
            std::apply([&object](auto&... resolved) { static_cast<C&>(object).C::Construct(resolved...); },
                       arguments);
        }
    };

    template <class T, class I>
    static void* UpcastTo(void* instance) {
        return static_cast<I*>(static_cast<T*>(instance));
    }

    template <class T, class... Interfaces>
    static std::array<TypeKey, 1 + sizeof...(Interfaces)> TypeKeys() {
        static_assert((std::is_convertible_v<T*, Interfaces*> && ...),
                      "every interface of a binding must be a public base of the bound class");
        return {TypeKey{typeid(T), &UpcastTo<T, T>}, TypeKey{typeid(Interfaces), &UpcastTo<T, Interfaces>}...};
    }

    template <class T>
    static void DeleteObject(void* instance) {
        std::default_delete<T>{}(static_cast<T*>(instance));
    }

    template <class T>
    static OwnedObject MakeOwned(Container& container) {
        return OwnedObject(container.Build<T>().release(), &DeleteObject<T>);
    }

    // Resolves a std::tuple<A&...> of parameters, left to right.
    template <class... Parameters>
    std::tuple<Parameters...> ResolveParameters(std::type_identity<std::tuple<Parameters...>>) {
        static_assert((std::is_lvalue_reference_v<Parameters> && ...),
                      "injected parameters must be lvalue references to bound types");
        return std::tuple<Parameters...>{Resolve<std::remove_cvref_t<Parameters>>()...};
    }

    template <class T>
    auto ResolveConstructorArguments() {
        if constexpr (injection::HasConstructorArguments<T>) {
            return ResolveParameters(std::type_identity<typename T::ConstructorArguments>{});
        } else {
            return std::tuple<>{};
        }
    }

    // The resolved Construct steps of T's chain, base first.
    template <class T>
    auto ResolveConstructChain() {
        if constexpr (!injection::HasConstruct<T>) {
            return std::tuple<>{};
        } else if constexpr (!injection::DeclaresConstruct<T>) {
            // An inherited Super may name the base of the declaring class, so
            // walk from the class that declares the Construct T inherits.
            return ResolveConstructChain<injection::ConstructClass<T>>();
        } else {
            static_assert(injection::ChainComplete<T>,
                          "a base's Construct would not run: a class whose bases declare Construct names the "
                          "nearest of them with `using Super = Base;` (see the error's instantiation for the class)");
            auto inherited = ResolveSuperChain<T>();
            using Arguments = injection::ConstructArguments<T>;
            ConstructStep<T, Arguments> own{ResolveParameters(std::type_identity<Arguments>{})};
            return std::tuple_cat(std::move(inherited), std::make_tuple(std::move(own)));
        }
    }

    template <class T>
    auto ResolveSuperChain() {
        if constexpr (injection::HasSuper<T>) {
            using Super = typename T::Super;
            static_assert(std::is_base_of_v<Super, T> && !std::is_same_v<Super, T>,
                          "Super must name the base class whose Construct runs first");
            return ResolveConstructChain<Super>();
        } else {
            return std::tuple<>{};
        }
    }

    template <class T, class Steps>
    static void RunConstructChain(T& object, const Steps& steps) {
        std::apply([&object](const auto&... step) { (step.Run(object), ...); }, steps);
    }

    template <class T>
    std::unique_ptr<T> Build() {
        static_assert(!std::is_abstract_v<T>, "only a concrete class can be built");
        auto constructorArguments = ResolveConstructorArguments<T>();
        const auto steps = ResolveConstructChain<T>();
        std::unique_ptr<T> object = std::apply(
            [](auto&... resolved) { return std::make_unique<T>(resolved...); }, constructorArguments);
        RunConstructChain(*object, steps);
        return object;
    }

    void AddBinding(std::string_view name, std::span<const TypeKey> keys, Factory factory, void* instance);
    void KeepOwned(OwnedObject object);
    void* ResolveErased(std::type_index type, std::string_view name);
    void* TryResolveErased(std::type_index type, std::string_view name);
    void ResolveAllErased(std::type_index type, std::vector<void*>& found);
    const IndexEntry* FindOwn(std::type_index type, std::string_view name) const;
    void* InstanceOf(IndexEntry entry);
    void Make(Binding& binding);
    std::vector<ChainEntry>& Chain();
    std::string DescribeChain();
    [[noreturn]] void ThrowCycle(const Binding& binding);
    [[noreturn]] void ThrowUnbound(std::string_view name);

    Container* _parent;
    std::deque<Binding> _bindings;  // a deque, so that bindings added while one is made keep their address
    std::unordered_map<std::type_index, std::vector<IndexEntry>> _index;
    std::vector<OwnedObject> _owned;  // in the order they were made
    std::vector<ChainEntry> _chain;   // used on the root container only
};

}  // namespace platform
