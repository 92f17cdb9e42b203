/*
 * Plays one landing sound: Start arms _canSound, and the first ground contact clears it, whether
 * or not a player is linked.
 */
#include "props/Pipe.h"

#include "platform/physics/Collision.h"

namespace Implementations::DestroyObjects {

void Pipe::OnCollisionEnter(platform::Collision& collision) {
    if (collision.Layer() != GroundLayer || !_canSound) {
        return;
    }
    _canSound = false;
    if (Audio::AudioPlayer* sound = _pipeFall.get()) {
        sound->Play();
    }
}

}  // namespace Implementations::DestroyObjects
