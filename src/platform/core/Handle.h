#pragma once

#include "platform/core/Object.h"

#include <type_traits>

namespace platform {

// A weak reference to an object or component that may outlive it. It reads as
// null from the moment its target's destruction is requested, and never finds
// another object that later takes the same slot. Resolve it at every use.
template <typename T>
class Handle {
    static_assert(std::is_base_of_v<Object, T>, "handles refer to engine objects");

public:
    Handle() = default;
    Handle(T* target) : _id(target != nullptr ? target->Id() : ObjectId{}) {}  // NOLINT
    Handle(T& target) : _id(target.Id()) {}                                    // NOLINT

    template <typename U>
        requires std::is_base_of_v<T, U>
    Handle(const Handle<U>& other) : _id(other.Id()) {}  // NOLINT

    bool alive() const { return Object::Find(_id) != nullptr; }
    T* get() const { return static_cast<T*>(Object::Find(_id)); }
    T* operator->() const { return get(); }
    explicit operator bool() const { return alive(); }

    ObjectId Id() const { return _id; }
    void Reset() { _id = {}; }

    friend bool operator==(const Handle&, const Handle&) = default;

private:
    ObjectId _id;
};

}  // namespace platform
