#include "platform/audio/OpenAudioBackend.h"

#include "platform/audio/AudioError.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Log.h"

#include <cstdio>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace platform {
namespace {

// The sound libraries under SDL (ALSA above all) print their own complaints
// straight to the terminal while SDL looks for a device. While this lives the
// process's standard error goes nowhere; SDL's reason still reaches our log.
class QuietStandardError {
public:
    QuietStandardError() {
        std::fflush(stderr);
        _saved = dup(STDERR_FILENO);
        const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (_saved >= 0 && nowhere >= 0) {
            dup2(nowhere, STDERR_FILENO);
        }
        if (nowhere >= 0) {
            close(nowhere);
        }
    }
    ~QuietStandardError() {
        if (_saved >= 0) {
            std::fflush(stderr);
            dup2(_saved, STDERR_FILENO);
            close(_saved);
        }
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int _saved = -1;
};

}  // namespace

std::unique_ptr<AudioBackend> OpenAudioBackend() {
    std::string reason;
    {
        const QuietStandardError quiet;
        try {
            return SdlAudioBackend::Open();
        } catch (const AudioError& error) {
            reason = error.what();
        }
    }
    LogWarning("No sound device ({}); the game plays silently", reason);
    return std::make_unique<SilentAudioBackend>();
}

}  // namespace platform
