#pragma once

#include "platform/audio/AudioBackend.h"
#include "platform/audio/VoiceMix.h"

#include <map>
#include <memory>

namespace platform {

// The backend without a device: tests and headless runs. It remembers each
// voice as the system last described it, so a test can read what a device
// would have been told; the timeline itself is the system's, shared with the
// device backend.
class SilentAudioBackend final : public AudioBackend {
public:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        double offsetSeconds = 0;
        bool loop = false;
        bool paused = false;
        VoiceMix mix{0, 0, 0, 0};
    };

    std::string_view Name() const override { return "silent"; }
    VoiceId StartVoice(std::shared_ptr<const AudioClip> clip, double offsetSeconds,
                       bool loop) override;
    void StopVoice(VoiceId voice) override { _voices.erase(voice); }
    void PauseVoice(VoiceId voice) override;
    void ResumeVoice(VoiceId voice) override;
    void MixVoice(VoiceId voice, const VoiceMix& mix) override;
    std::size_t VoiceCount() const override { return _voices.size(); }

    const std::map<VoiceId, Voice>& Voices() const { return _voices; }

private:
    std::map<VoiceId, Voice> _voices;
    VoiceId _nextVoice = 1;
};

}  // namespace platform
