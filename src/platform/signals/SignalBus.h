#pragma once

#include "platform/core/Object.h"
#include "platform/core/TypeName.h"
#include "platform/signals/FireObserver.h"
#include "platform/signals/SignalError.h"

#include <cstddef>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace platform {

namespace detail {

// Hands out the next dense signal index; each signal type takes one on first use.
std::size_t NextSignalIndex();

template <class S>
std::size_t SignalIndex() {
    static const std::size_t index = NextSignalIndex();
    return index;
}

}  // namespace detail

// The game's synchronous message bus. Signals are small value types; each must
// be declared before anything fires or subscribes to it. A handler is one method
// of one object, identified by the pair (object address, method), and takes the
// signal by value or by const reference. Single-threaded, like the whole engine.
// The bus must outlive every fire running on it.
class SignalBus {
public:
    // Fires nested deeper than this are reported as a loop.
    static constexpr int MaxNestedFires = 64;

    SignalBus() = default;
    SignalBus(const SignalBus&) = delete;
    SignalBus& operator=(const SignalBus&) = delete;

    // Makes S known to the bus; declaring it again changes nothing.
    template <class S>
    void Declare() {
        static_assert(std::is_same_v<S, std::remove_cvref_t<S>>, "declare the plain signal type");
        DeclareAt(detail::SignalIndex<S>(), typeid(S), TypeName<S>());
    }

    template <class S>
    bool IsDeclared() const {
        return IsDeclaredAt(detail::SignalIndex<S>());
    }

    // Runs every handler of S that is subscribed at this moment, in subscription
    // order, before returning. Handlers may fire (any signal, S too: that fire is
    // delivered in full before this one goes on), subscribe (the new handler runs
    // from the next fire) and unsubscribe (a removed handler that has not run yet
    // is skipped; the rest still run). Each handler runs at most once per fire,
    // and one whose Object's destruction was requested is never called. An
    // exception from a handler ends the delivery and reaches the caller; the bus
    // stays usable. Throws SignalError if S is undeclared or if this fire would be
    // nested more than MaxNestedFires deep. No subscriber: nothing happens.
    template <class S>
    void Fire(const S& signal) {
        const std::size_t index = detail::SignalIndex<S>();
        if (!IsDeclaredAt(index)) {
            ThrowUndeclared(TypeName<S>(), "fire");
        }
        Deliver(index, &signal);
    }

    // Adds a handler after the existing ones. Throws SignalError if S is
    // undeclared or this (object, method) is already subscribed to S. The object
    // must stay at its address until it unsubscribes, unless it is an Object:
    // those are skipped once their destruction is requested.
    template <class S, class C>
        requires(!std::is_reference_v<S>)
    void Subscribe(std::type_identity_t<C>& object, void (C::*handler)(S)) {
        SubscribeEntry(detail::SignalIndex<S>(), MakeEntry<S, C>(object, handler), TypeName<S>(), TypeName<C>());
    }

    template <class S, class C>
    void Subscribe(std::type_identity_t<C>& object, void (C::*handler)(const S&)) {
        SubscribeEntry(detail::SignalIndex<S>(), MakeEntry<S, C>(object, handler), TypeName<S>(), TypeName<C>());
    }

    // Removes the handler; one that is not subscribed (or an undeclared signal)
    // is ignored. During a fire of S the handler is skipped if it has not run yet.
    template <class S, class C>
        requires(!std::is_reference_v<S>)
    void Unsubscribe(std::type_identity_t<C>& object, void (C::*handler)(S)) {
        UnsubscribeEntry(detail::SignalIndex<S>(), MakeEntry<S, C>(object, handler));
    }

    template <class S, class C>
    void Unsubscribe(std::type_identity_t<C>& object, void (C::*handler)(const S&)) {
        UnsubscribeEntry(detail::SignalIndex<S>(), MakeEntry<S, C>(object, handler));
    }

    // Called once per fire, before delivery; null (the default) turns it off.
    // The observer must outlive its registration.
    void SetObserver(FireObserver* observer) { _observer = observer; }

private:
    // Any member function pointer fits: two words on the ABIs we build for.
    struct MethodStorage {
        alignas(void*) unsigned char bytes[2 * sizeof(void*)];

        friend bool operator==(const MethodStorage& a, const MethodStorage& b) {
            return std::memcmp(a.bytes, b.bytes, sizeof a.bytes) == 0;
        }
    };

    using Thunk = void (*)(void* object, const MethodStorage& method, const void* signal);

    struct Entry {
        void* object;
        Thunk call;
        MethodStorage method;
        ObjectId owner;  // null for plain classes, which have no liveness to check
        bool removed = false;

        bool SameHandler(const Entry& other) const {
            return object == other.object && call == other.call && method == other.method;
        }
    };

    struct Slot {
        const std::type_info* type = nullptr;  // null until declared
        std::string_view name;
        std::vector<Entry> entries;
        int firing = 0;  // fires of this signal currently running
        bool hasRemoved = false;
    };

    class FireScope;

    template <class S, class C, class Method>
    static void Invoke(void* object, const MethodStorage& storage, const void* signal) {
        Method method;
        std::memcpy(&method, storage.bytes, sizeof method);
        (static_cast<C*>(object)->*method)(*static_cast<const S*>(signal));
    }

    template <class S, class C, class Method>
    static Entry MakeEntry(C& object, Method handler) {
        static_assert(sizeof(Method) <= sizeof(MethodStorage::bytes) && std::is_trivially_copyable_v<Method>);
        Entry entry{&object, &Invoke<S, C, Method>, MethodStorage{}, ObjectId{}};
        std::memcpy(entry.method.bytes, &handler, sizeof handler);
        if constexpr (std::is_base_of_v<Object, C>) {
            entry.owner = static_cast<const Object&>(object).Id();
        }
        return entry;
    }

    bool IsDeclaredAt(std::size_t index) const { return index < _slots.size() && _slots[index].type != nullptr; }
    void DeclareAt(std::size_t index, const std::type_info& type, std::string_view name);
    void Deliver(std::size_t index, const void* signal);
    void SubscribeEntry(std::size_t index, const Entry& entry, std::string_view signalName,
                        std::string_view className);
    void UnsubscribeEntry(std::size_t index, const Entry& entry);
    static void Compact(Slot& slot);
    [[noreturn]] static void ThrowUndeclared(std::string_view signalName, std::string_view action);

    std::vector<Slot> _slots;  // by signal index
    int _depth = 0;            // nested fires of any signal
    FireObserver* _observer = nullptr;
};

}  // namespace platform
