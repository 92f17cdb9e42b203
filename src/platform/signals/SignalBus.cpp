#include "platform/signals/SignalBus.h"

#include <fmt/format.h>

#include <algorithm>
#include <typeindex>

namespace platform {

namespace detail {

std::size_t NextSignalIndex() {
    static std::size_t next = 0;
    return next++;
}

}  // namespace detail

// Counts one running fire, bus-wide and for its signal. Removals made while a
// signal is being delivered only mark entries, so every running fire of it keeps
// valid positions; the outermost one sweeps them out as it ends, also when a
// handler throws.
class SignalBus::FireScope {
public:
    FireScope(SignalBus& bus, std::size_t index) : _bus(bus), _index(index) {
        ++_bus._depth;
        ++_bus._slots[_index].firing;
    }
    ~FireScope() {
        --_bus._depth;
        Slot& slot = _bus._slots[_index];
        if (--slot.firing == 0 && slot.hasRemoved) {
            Compact(slot);
        }
    }
    FireScope(const FireScope&) = delete;
    FireScope& operator=(const FireScope&) = delete;

private:
    SignalBus& _bus;
    const std::size_t _index;
};

void SignalBus::DeclareAt(std::size_t index, const std::type_info& type, std::string_view name) {
    if (index >= _slots.size()) {
        _slots.resize(index + 1);
    }
    Slot& slot = _slots[index];
    slot.type = &type;
    slot.name = name;
}

void SignalBus::Deliver(std::size_t index, const void* signal) {
    if (_depth >= MaxNestedFires) {
        throw SignalError(fmt::format(
            "SignalBus: firing {} would nest more than {} fires: possible infinite signal loop. "
            "A handler fires signals that lead back to itself; break the cycle or defer one of the fires.",
            _slots[index].name, MaxNestedFires));
    }
    const FireScope scope(*this, index);
    if (_observer != nullptr) {
        _observer->OnFire(std::type_index(*_slots[index].type), signal);
    }
    // Only the entries present now take part; handlers subscribed during the
    // delivery are appended past the end and wait for the next fire. The list is
    // indexed afresh each turn because a handler may grow it (or, by declaring a
    // new signal, move every slot).
    const std::size_t count = _slots[index].entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& current = _slots[index].entries[i];
        if (current.removed) {
            continue;
        }
        if (!current.owner.IsNull() && Object::Find(current.owner) == nullptr) {
            // A dead object never comes back; dropping its entry also keeps a newcomer at the
            // same address from being taken for it.
            current.removed = true;
            _slots[index].hasRemoved = true;
            continue;
        }
        const Entry entry = current;
        entry.call(entry.object, entry.method, signal);
    }
}

void SignalBus::SubscribeEntry(std::size_t index, const Entry& entry, std::string_view signalName,
                               std::string_view className) {
    if (!IsDeclaredAt(index)) {
        ThrowUndeclared(signalName, "subscribe to");
    }
    Slot& slot = _slots[index];
    for (Entry& existing : slot.entries) {
        if (existing.removed || !existing.SameHandler(entry)) {
            continue;
        }
        if (!existing.owner.IsNull() && Object::Find(existing.owner) == nullptr) {
            // A leftover of a dead object whose address a new one now has.
            existing.removed = true;
            slot.hasRemoved = true;
            continue;
        }
        throw SignalError(fmt::format(
            "SignalBus: this {} handler is already subscribed to {}. Subscribe each object's method once "
            "(unsubscribe it first to subscribe it again).",
            className, signalName));
    }
    if (slot.hasRemoved && slot.firing == 0) {
        Compact(slot);
    }
    slot.entries.push_back(entry);
}

void SignalBus::UnsubscribeEntry(std::size_t index, const Entry& entry) {
    if (!IsDeclaredAt(index)) {
        return;
    }
    Slot& slot = _slots[index];
    const auto found = std::find_if(slot.entries.begin(), slot.entries.end(), [&](const Entry& existing) {
        return !existing.removed && existing.SameHandler(entry);
    });
    if (found == slot.entries.end()) {
        return;
    }
    if (slot.firing > 0) {
        found->removed = true;
        slot.hasRemoved = true;
    } else {
        slot.entries.erase(found);
    }
}

void SignalBus::Compact(Slot& slot) {
    std::erase_if(slot.entries, [](const Entry& entry) { return entry.removed; });
    slot.hasRemoved = false;
}

void SignalBus::ThrowUndeclared(std::string_view signalName, std::string_view action) {
    throw SignalError(fmt::format(
        "SignalBus: cannot {} {}: it was never declared. Declare it (bus.Declare<{}>()) in the installer "
        "that owns it before anything fires or subscribes to it.",
        action, signalName, signalName));
}

}  // namespace platform
