#include "platform/animation/AnimationEvents.h"

namespace platform {
namespace {

AnimationEvents::Receiver& CurrentReceiver() {
    static AnimationEvents::Receiver receiver;
    return receiver;
}

}  // namespace

void AnimationEvents::SetReceiver(Receiver receiver) { CurrentReceiver() = std::move(receiver); }

bool AnimationEvents::HasReceiver() { return static_cast<bool>(CurrentReceiver()); }

void AnimationEvents::Dispatch(GameObject& object, const AnimationEvent& event) {
    // A copy, so a receiver that replaces itself finishes this call intact.
    const Receiver receiver = CurrentReceiver();
    if (receiver) {
        receiver(object, event.method, event.argument);
    }
}

}  // namespace platform
