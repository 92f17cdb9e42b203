#pragma once

#include "platform/audio/AudioBackend.h"
#include "platform/audio/VoiceMix.h"

#include <memory>
#include <utility>
#include <vector>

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

    SilentAudioBackend() { _voices.reserve(64); }

    std::string_view Name() const override { return "silent"; }
    VoiceId StartVoice(std::shared_ptr<const AudioClip> clip, double offsetSeconds,
                       bool loop) override;
    void StopVoice(VoiceId voice) override;
    void PauseVoice(VoiceId voice) override;
    void ResumeVoice(VoiceId voice) override;
    void MixVoice(VoiceId voice, const VoiceMix& mix) override;
    std::size_t VoiceCount() const override { return _voices.size(); }

    // By id, oldest first.
    using VoiceList = std::vector<std::pair<VoiceId, Voice>>;
    const VoiceList& Voices() const { return _voices; }

private:
    // The voice's entry, or end() when it is not playing.
    VoiceList::iterator Find(VoiceId voice);

    // Ids only grow, so appending keeps the list in id order; it keeps its
    // room when voices stop, so a steady game never allocates here.
    VoiceList _voices;
    VoiceId _nextVoice = 1;
};

}  // namespace platform
