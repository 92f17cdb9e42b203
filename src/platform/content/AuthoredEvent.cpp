/*
 * Runs an authored list of calls and guards that list against growing meanwhile: Invoke raises a
 * flag through a scope object, and AddCall refuses while the flag is set.
 */
#include "platform/content/AuthoredEvent.h"

#include "platform/core/ComponentTypes.h"

#include <stdexcept>

namespace platform {
namespace {

// Clears the running flag however Invoke ends.
class InvokingScope {
public:
    explicit InvokingScope(bool& flag) : _flag(flag) { _flag = true; }
    ~InvokingScope() { _flag = false; }
    InvokingScope(const InvokingScope&) = delete;
    InvokingScope& operator=(const InvokingScope&) = delete;

private:
    bool& _flag;
};

}  // namespace

void AuthoredEvent::Invoke() const {
    const InvokingScope scope(_invoking);
    for (const Call& call : _calls) {
        if (Component* target = call.target.get()) {
            // The method needs no null test because AddCall turns null methods away.
            call.method->invoke(*target, call.argument);
        }
    }
}

void AuthoredEvent::AddCall(Call call) {
    // Appending could reallocate the vector that the loop in Invoke is walking.
    if (_invoking) {
        throw std::logic_error("an authored event cannot gain calls while it is invoked; add them after Invoke returns");
    }
    if (call.method == nullptr) {
        throw std::invalid_argument("an authored call needs a registered method");
    }
    _calls.push_back(std::move(call));
}

void AuthoredEvent::Remap(const ObjectIdMap& ids) {
    for (Call& call : _calls) {
        RemapHandle(call.target, ids);
        // Only an argument that holds a game object handle is re-pointed; other kinds of argument
        // stay as they are.
        if (auto* object = std::get_if<Handle<GameObject>>(&call.argument)) {
            RemapHandle(*object, ids);
        }
    }
}

}  // namespace platform
