#pragma once

#include "platform/animation/AnimationClip.h"

#include <functional>
#include <string>

namespace platform {

class GameObject;

// Where animation events go: one receiver for the whole game, which calls the
// named method on the animated object's components (the content layer
// installs one that knows every type's callable methods). Without a
// receiver, events are dropped.
class AnimationEvents {
public:
    using Receiver = std::function<void(GameObject&, const std::string& method, const EventArgument&)>;

    // Replaces the receiver; an empty one drops events again.
    static void SetReceiver(Receiver receiver);
    static bool HasReceiver();
    // Hands one event to the receiver. The receiver may change or destroy
    // the animated object; exceptions propagate to the player's Update.
    static void Dispatch(GameObject& object, const AnimationEvent& event);
};

}  // namespace platform
