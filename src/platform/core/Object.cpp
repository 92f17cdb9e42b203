/*
 * Gives each engine object an id made of a table slot and a generation, and resolves ids back to
 * pointers. Constructing an object takes a slot and destroying it frees the slot for reuse;
 * raising the generation on reuse keeps an old id from finding the newcomer.
 */
#include "platform/core/Object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <vector>

namespace platform {
namespace {

// The object table: one slot per live object, with the generation that makes
// stale ids miss. Single-threaded like everything in the engine.
struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 0;
};

struct ObjectTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never used
    std::vector<std::uint32_t> freeSlots;

    ObjectId Add(Object* object) {
        std::uint32_t index;
        if (!freeSlots.empty()) {
            index = freeSlots.back();
            freeSlots.pop_back();
        } else {
            index = static_cast<std::uint32_t>(slots.size());
            slots.push_back({});
        }
        Slot& slot = slots[index];
        slot.object = object;
        // Slot 5 freed at generation 1 is reused as {5, 2}, so {5, 1} misses. Generation 0 is
        // skipped on wrap-around.
        if (++slot.generation == 0) {
            slot.generation = 1;
        }
        return {index, slot.generation};
    }

    void Remove(ObjectId id) {
        Slot& slot = slots[id.index];
        slot.object = nullptr;
        freeSlots.push_back(id.index);
    }
};

ObjectTable& Table() {
    static ObjectTable table;
    return table;
}

}  // namespace

Object::Object() : _id(Table().Add(this)) {}

// A copy is a separate object, so it gets an id of its own.
Object::Object(const Object&) : Object() {}

Object::~Object() { Table().Remove(_id); }

std::string Object::DebugName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // The demangler allocates with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(mangled);
}

Object* Object::Find(ObjectId id) {
    Object* object = FindIncludingDestroyed(id);
    return object != nullptr && object->IsAlive() ? object : nullptr;
}

Object* Object::FindIncludingDestroyed(ObjectId id) {
    const ObjectTable& table = Table();
    if (id.index >= table.slots.size()) {
        return nullptr;
    }
    const Slot& slot = table.slots[id.index];
    // A freed slot holds null until reuse, so its last object's id yields null even though the
    // generation still matches.
    return slot.generation == id.generation ? slot.object : nullptr;
}

}  // namespace platform
