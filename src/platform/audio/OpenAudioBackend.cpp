#include "platform/audio/OpenAudioBackend.h"

#include "platform/audio/AudioError.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Log.h"

namespace platform {

std::unique_ptr<AudioBackend> OpenAudioBackend() {
    try {
        return SdlAudioBackend::Open();
    } catch (const AudioError& error) {
        LogWarning("No sound device ({}); the game plays silently", error.what());
        return std::make_unique<SilentAudioBackend>();
    }
}

}  // namespace platform
