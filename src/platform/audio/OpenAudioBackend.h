#pragma once

#include "platform/audio/AudioBackend.h"

#include <memory>

namespace platform {

// The sound device when one opens (SDL_AUDIODRIVER=dummy opens SDL's dummy
// driver, which runs without sounding), else the silent backend, reported
// with one warning line that gives SDL's reason.
std::unique_ptr<AudioBackend> OpenAudioBackend();

}  // namespace platform
