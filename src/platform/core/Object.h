#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Names one live object: a slot in the object table and the generation the slot
// had when the object took it. A reused slot has a new generation, so an old id
// never finds the newcomer.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 never names an object

    bool IsNull() const { return generation == 0; }
    // Slot and generation in one number, for use as a map key.
    constexpr std::uint64_t Packed() const { return (static_cast<std::uint64_t>(index) << 32) | generation; }
    friend bool operator==(ObjectId, ObjectId) = default;
};

// Anything that handles can refer to and that can own flows: game objects,
// components and the services that run flows. It takes a slot in the object
// table for its whole life; Destroy requests only mark it, and a marked object
// reads as not alive at once although its memory stays until it is freed.
class Object {
public:
    Object();
    // A copy is a new object: it takes its own slot and starts alive.
    Object(const Object& other);
    virtual ~Object();
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return _id; }
    // False from the moment destruction is requested.
    bool IsAlive() const { return !_destroyRequested; }
    // How logs name this object (flows report escaped exceptions with it).
    virtual std::string DebugName() const;

    // The object that id names if it still exists and is alive, else null.
    static Object* Find(ObjectId id);
    // The object that id names while its memory exists, alive or not; the
    // frame loop uses it to free what was marked for destruction.
    static Object* FindIncludingDestroyed(ObjectId id);

private:
    friend class GameObject;
    friend class World;
    void MarkDestroyRequested() { _destroyRequested = true; }

    ObjectId _id;
    bool _destroyRequested = false;
};

}  // namespace platform
